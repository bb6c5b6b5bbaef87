#pragma once

#include <string>

#include "content/gameplay/gameplay_places.h"
#include "engine/math/color.h"

namespace bl {
class GameObject;
}

namespace content {

struct GameplayBuild;
struct HelicopterParts;

// The police vehicles of the gameplay scene, each with its entry zone, its marker, where the
// officer steps out, and the scripts the gameplay controller switches.

// A police car, parked (controller and stats off until the officer gets in).
bl::GameObject& buildPoliceCar(GameplayBuild& b, const std::string& name, bl::Color colour,
                               GameplayPlaces::Spawn at, bool locked = false);
// A police motorbike with its riders (one per outfit).
bl::GameObject& buildPoliceBike(GameplayBuild& b, const std::string& name, bl::Color colour,
                                GameplayPlaces::Spawn at, int riders);
// The same fitted onto an object already placed (a template's copy, a car called by phone).
void fitPoliceCar(GameplayBuild& b, bl::GameObject& car, bl::Color colour, bool locked = false);
void fitPoliceBike(GameplayBuild& b, bl::GameObject& bike, bl::Color colour, int riders);
// The helicopter on the helipad, with its camera and its parking place.
HelicopterParts buildHelicopter(GameplayBuild& b);
// The boats at their berths along the quay, with their parking places.
void buildBoats(GameplayBuild& b);
// A civilian car standing by the kerb.
bl::GameObject& buildParkedCar(bl::GameObject& parent, GameplayPlaces::Spawn at, bl::Color colour);

}  // namespace content
