#pragma once

#include <span>
#include <string>
#include <vector>

#include "content/gameplay/enemy_units.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/template.h"

namespace game {
class GameController;
class MissionResults;
class RadarSystem;
}  // namespace game

namespace content {

// One air or sea mission of the table: its offer's words, where the player's helicopter or
// boat starts, and what it fights there — a group of enemy units (all of them to destroy) or,
// for a helicopter chase, one fleeing car on its loop of roads.
struct AirSeaLevel {
    int number;                        // 10..19 helicopter, 20..24 boat
    std::string title;                 // the offer panel's title
    std::string briefing;              // a line under it
    bl::Vector3 start;                 // the vehicle's start, facing the target
    std::vector<EnemyUnitKind> units;  // empty: a chase
    std::vector<bl::Vector3> route;    // the fleeing car's loop, corner by corner
    int routeStart = 0;                // the loop's corner the car starts at
};

class AirSeaTable {
  public:
    static constexpr int kFirst = 10;
    static constexpr int kLast = 24;
    // Missions 10 to 24, in order.
    static std::span<const AirSeaLevel> all();
    static const AirSeaLevel& at(int number);
    // Where the target stands: the group's middle, or the chase car's first corner.
    static bl::Vector3 targetOf(const AirSeaLevel& level);
};

// What an air or sea level reaches in the scene once it is created.
struct AirSeaLinks {
    bl::Ref<game::GameController> game;
    bl::Ref<game::MissionResults> results;
    bl::Ref<game::RadarSystem> heliRadar;
    bl::Ref<game::RadarSystem> boatRadar;
    bool drawn = true;
};

// The level of an air or sea mission: its start point ("HeliTrans") and either its "Target"
// (the route's end, amid the group) with the enemy group under an EnemyParent, each unit with the
// beacon that marks it as the next to go for, or the fleeing car ("FleeingCar", the route's end)
// with its HeliChaseCar.
bl::Template airSeaLevel(const AirSeaLevel& level, const AirSeaLinks& links);

struct GameplayBuild;
// The air and sea missions on the gameplay controller: their start and declines behind the
// offer panels of numbers 10 to 24, and their levels. After the crime missions are built.
void buildAirSeaMissions(GameplayBuild& b, bool drawn);

}  // namespace content
