#pragma once

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_build.h"

namespace content {

// The city's hazards and what puts the player back: the harbour's water and the catch volume
// under the whole city send whatever falls in back to a kerb, with the defeat panel.
void buildWorldHazards(GameplayBuild& b, bl::GameObject& water);

// Where the harbour's water puts things back: the avenue beside the west quay, facing north.
CityLayout::Spawn waterSpawn();
// Where a fall off the city's edge is put back: the car's start on the central avenue.
CityLayout::Spawn edgeSpawn();

}  // namespace content
