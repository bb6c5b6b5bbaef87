#pragma once

#include "engine/scene/template.h"
#include "game/vehicles/weapon_set.h"

namespace content {

using game::WeaponSet;

// The projectiles and effects of the helicopter's and the boats' weapons and of the enemy
// units: each template builds one object that removes itself when it is done.
struct WeaponTemplates {
    bl::Template explosion;       // a missile's blast
    bl::Template smallExplosion;  // a bullet's burst
    bl::Template splash;          // something hitting the water
    bl::Template bullet;
    bl::Template missile;
    bl::Template enemyMissile;
};

WeaponTemplates weaponTemplates(WeaponSet set);

}  // namespace content
