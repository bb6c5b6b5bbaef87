#pragma once

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "game/vehicles/weapon_set.h"

namespace game {

// A machine-gun bullet: it flies for 3 s; hitting the ground, an enemy or wreckage it bursts,
// knocks wreckage loose and hurts the enemy it hit. The boat's bullets splash in the water.
class BulletScript : public bl::Component {
  public:
    WeaponSet set = WeaponSet::Helicopter;
    bl::Template explosionPrefab;
    bl::Template waterSplashPrefab;
    int DamagePower = 5;

    void start() override;
    void onCollisionEnter(const bl::Collision& collision) override;
    void onTriggerEnter(bl::Collider& other) override;
};

}  // namespace game
