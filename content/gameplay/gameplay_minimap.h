#pragma once

namespace content {

struct GameplayBuild;

// The player's guidance in the gameplay scene: the minimap in the HUD's corner (the city from
// above, the player's arrow, the route and icons for the helipad, the harbour and the police
// vehicles), the route's arrows on the ground, and the full-screen map with routes to the
// city's places. Built after the vehicles and the scene's navigation object.
void buildMinimap(GameplayBuild& b);

}  // namespace content
