#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"
#include "game/vehicles/weapon_set.h"

namespace bl {
class AudioSource;
}

namespace game {

class GameCanvas;

// The machine gun and the two missile pods of the helicopter or of a boat, with limited
// ammunition. The HUD's fire buttons (or the mouse) ask for shots; each weapon fires no faster
// than its interval while ammunition lasts, and an empty weapon opens its refill panel.
class GunController : public bl::Component {
  public:
    // The gun of the vehicle being used (set when it is switched on).
    static bl::Ref<GunController> Instance;

    WeaponSet set = WeaponSet::Helicopter;
    bl::Template Bullet_Machinegun;
    bl::Template Bullet_Missile;
    bl::Ref<bl::GameObject> FiringPoint_Machinegun;
    std::vector<bl::Ref<bl::GameObject>> FiringPoints_Missiles;  // left and right pods
    std::vector<bl::Ref<bl::ParticleSystem>> Particle_Missile_Firing_Explosion;
    bl::Ref<bl::ParticleSystem> Particle_Machinegun_Flash;  // the muzzle flash
    float Machinegun_Firing_Interval = 0.1f;
    float Missile_Firing_Interval = 1;
    double LastTime_Machinegun_Fire = -1e9;
    double LastTime_Missile_Fire = -1e9;
    int Missile_Firing_Point_Index = 0;
    int Ammo_Machinegun = 240;
    int Ammo_Missile = 20;
    bl::Ref<bl::AudioSource> AudioSource_Gun;
    bl::AudioClipRef AudioClip_Machinegun_Fire;
    bl::AudioClipRef AudioClip_Missile_Fire;
    bl::Ref<GameCanvas> canvas;
    // The boat's weapon models, hidden with DeactivateWeapons.
    bl::Ref<bl::GameObject> Weapon_MachineGun;
    bl::Ref<bl::GameObject> Weapon_MissileLeft;
    bl::Ref<bl::GameObject> Weapon_MissileRight;

    void Fire_MachineGun();
    void Fire_Missile();
    // The HUD's fire request, each physics step.
    void FiringProcess();
    void Add_Ammo_MachineGun(int Amount, bl::AudioClipRef clip);
    void Add_Ammo_Missile(int Amount, bl::AudioClipRef clip);
    // A boat without weapons: fire buttons and weapon models hidden, the gun off.
    void DeactivateWeapons();
    // Both labels from the counts, green.
    void ShowAmmo();

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

  private:
    enum class Tint { Keep, Red, Green };
    void label(bool missile, Tint tint);
};

}  // namespace game
