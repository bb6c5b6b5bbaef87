#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace bl {
class World;
}
namespace bl::minimap {
class Minimap;
}

namespace content {

// The player's guidance in the gameplay scene: the minimap in the HUD's corner (the city from
// above, the player's arrow, the route and icons for the helipad, the harbour and the police
// vehicles), the route's arrows on the ground, and the full-screen map with routes to the
// city's places. `map` is the scene's minimap with its route; `vehicles` are the garage's police
// cars and motorbikes in the fleet's order.
void buildMinimap(bl::World& world, bl::minimap::Minimap& map,
                  const std::vector<bl::Ref<bl::GameObject>>& vehicles, bl::GameObject& helicopter);

}  // namespace content
