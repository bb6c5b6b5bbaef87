#pragma once

#include <vector>

#include "content/city/city_layout.h"

namespace content {

struct GameplayBuild;

// Where the street lamps stand: two along each side of every block one can walk round, on the
// pavement by the kerb, their arms over the road's edge.
std::vector<CityLayout::Spawn> streetLampSpots();

// The street lamps ("StreetLamps", drawn only with the scene's drawing) and the pools of light
// under them ("LampLight"), which the city's clock shows while the lamps are lit. Both are
// drawn on the street props' layer, so the cameras stop drawing them where the props go.
// Runs after the day and night.
void buildStreetLamps(GameplayBuild& b, bool renderers);

}  // namespace content
