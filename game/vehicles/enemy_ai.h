#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/scene/template.h"
#include "game/vehicles/weapon_set.h"

namespace bl {
class Collider;
class NavMeshAgent;
}  // namespace bl

namespace game {

class RadarSystem;

// An enemy unit on land (against the helicopter) or at sea (against the boats): it patrols its
// points, turns toward the player's vehicle within range and fires missiles at it; destroyed, it
// breaks up into parts that fly apart.
class EnemyAI : public bl::Component {
  public:
    WeaponSet set = WeaponSet::Helicopter;
    int Health = 100;
    float Range = 200;
    float Firing_Interval = 5;  // seconds
    double LastFiring_Time = 0;
    bl::Template EnemyMissile;
    bl::Ref<bl::GameObject> Firing_Point;
    bl::Ref<bl::GameObject> MissileLauncher;  // the turret
    bool isExploded = false;
    bl::Ref<bl::GameObject> SpritePointer;  // marker over the unit
    bl::Ref<bl::Collider> MainCollider;
    std::vector<bl::Ref<bl::Collider>> colliders;  // the parts' colliders
    std::vector<bl::Ref<bl::GameObject>> PatrollingPoints;
    bool isPatrolling = true;
    bl::Ref<bl::GameObject> target;  // the patrol point headed for
    int patrolIndex = 0;
    bl::Ref<bl::NavMeshAgent> agent;
    float Accuracy = 5;     // 0..10: the aim scatters by up to 10 - Accuracy metres
    float patrolSpeed = 4;  // m/s for a sea unit without a navigation agent
    bl::Ref<bl::ParticleSystem> particle;
    bl::Ref<RadarSystem> radar;

    void GetDamage(int Damage);
    // The vehicle this unit fights, while the player uses it; null otherwise.
    bl::GameObject* PlayerVehicle() const;

    void start() override;
    void update() override;

  private:
    void patrol();
    void turnTo(const bl::GameObject& player);
    void fire(const bl::GameObject& player);
    void headFor(int index);
    void breakUp();
};

}  // namespace game
