#pragma once

#include <string>

#include "engine/math/color.h"
#include "game/character/pedestrian.h"

namespace bl {
class Transform;
class World;
}  // namespace bl

namespace content {

struct GameplayBuild;

// Passers-by walking round the city's blocks on their pavements and crossing the roads between
// them at the corners, starting on the blocks nearest the officer's start (one person a block,
// then a second round). They walk on the navigation mesh, so a scene built without one has
// none. Drawn on the street props' layer, so the cameras stop drawing them where they stop
// drawing the props.
void buildPedestrians(GameplayBuild& b, int count);

// One passer-by at `at` on `pavement`, heading for corner `nextCorner` (of
// Pavement::corners()) the way round `clockwise` says, in a shirt of `shirt`.
game::Pedestrian& placePedestrian(bl::World& world, bl::Transform* parent, const std::string& name,
                                  const game::Pedestrian::Pavement& pavement, bl::Vector3 at,
                                  int nextCorner, bool clockwise, bl::Color shirt);

}  // namespace content
