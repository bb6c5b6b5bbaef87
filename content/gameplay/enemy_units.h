#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/vehicles/weapon_set.h"

namespace game {
class RadarSystem;
}  // namespace game

namespace content {

using game::WeaponSet;

struct GameplayBuild;

// The look of an enemy unit: an armoured truck or a tank against the helicopter, a gunboat or
// a fast patrol boat against the boats.
enum class EnemyLook { Truck, Tank, Gunboat, PatrolBoat };

// One enemy unit: where it stands (world position, yaw degrees), the points it patrols
// (offsets from there; none: it holds its ground) and how hard it is.
struct EnemyUnitKind {
    WeaponSet set = WeaponSet::Helicopter;
    bl::Vector3 at;
    float heading = 0;
    std::vector<bl::Vector3> patrol;
    EnemyLook look = EnemyLook::Truck;
    int health = 100;
    float firingInterval = 5;  // seconds between its missiles
};

// Builds a unit under `parent`, named after its look and `index` ("EnemyTruck1"), on `radar`.
bl::GameObject& buildEnemyUnit(bl::World& world, bl::GameObject& parent, const EnemyUnitKind& u,
                               int index, const bl::Ref<game::RadarSystem>& radar);

// The enemy units waiting for the air and sea missions (armoured trucks on the city's open
// blocks, gunboats in the harbour) and the helicopter's and boats' pick-ups (fuel, bullets,
// missiles) floating over the helipad's neighbourhood and the harbour.
void buildEnemyUnits(GameplayBuild& b);

}  // namespace content
