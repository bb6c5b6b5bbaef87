#pragma once

#include "engine/core/ref.h"
#include "engine/scene/template.h"

namespace game {
class CrimeMissions;
class GameController;
class MissionCutScenes;
}  // namespace game

namespace content {

using game::CrimeMissions;
using game::GameController;
using game::MissionCutScenes;

struct MissionDefinition;

// What a mission level reaches in the scene once it is created.
struct MissionLevelLinks {
    bl::Ref<GameController> game;
    bl::Ref<CrimeMissions> missions;
    bl::Ref<MissionCutScenes> cutScenes;
    bool drawn = true;
};

// The one template every crime mission's level is built from, by its table row. A chase
// builds the getaway car (driven by the car-physics package's AI along the row's route) with
// its arrest zone and the point the escort helicopter follows; a destination builds the place
// to reach: a stop zone ("Park") under a beacon, with the scene's wreckage beside the road.
// Other kinds build an empty level.
bl::Template missionLevel(const MissionDefinition& row, const MissionLevelLinks& links);

// Radius of the zone around the getaway car inside which the arrest meter fills (metres).
inline constexpr float kArrestZoneRadius = 16;

}  // namespace content
