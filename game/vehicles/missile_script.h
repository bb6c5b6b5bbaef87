#pragma once

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"
#include "game/vehicles/weapon_set.h"

namespace bl {
class Collider;
class Rigidbody;
}  // namespace bl

namespace game {

// A missile, the player's or an enemy's. The player's may home on the nearest enemy ahead; on a
// hit it explodes, hurting every enemy within its blast (the player's) or the player's vehicle
// (an enemy's).
class MissileScript : public bl::Component {
  public:
    WeaponSet set = WeaponSet::Helicopter;
    bl::Template explosionPrefab;
    bl::Template waterSplashPrefab;
    int DamagePower = 25;
    bl::Ref<bl::ParticleSystem> particle_following;  // the smoke trail
    bool isEnemyMissile = false;
    float detectionRange = 80;
    float maxAutoAimingAngle = 45;  // degrees
    float rotationSpeedForAutoAiming = 5;
    bl::Ref<bl::Rigidbody> rigidbody;
    bl::Ref<bl::Collider> collider;

    // Homing: the helicopter's missiles with the manager's auto-aim, every player missile of
    // the boat.
    bool autoAims() const;
    // What a homing missile turns toward: a collider tagged "Enemy" of a live target.
    static bool isTarget(const bl::Collider& c);

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const bl::Collision& collision) override;
    void onTriggerEnter(bl::Collider& other) override;

  private:
    void explode(bool damageEnemies, float radius);
    void removeSelf();
    bool spent_ = false;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::MissileScript;
