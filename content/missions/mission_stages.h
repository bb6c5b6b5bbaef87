#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace bl {
class GameObject;
class World;
}  // namespace bl

namespace content {

// The staged end scene of each crime mission (inactive until played, empty slots for the other
// numbers), each with its own moving camera: an arrest boxed in by police cars, or the
// incident's site with the emergency services at work.
std::vector<bl::Ref<bl::GameObject>> buildEndScenes(bl::World& world, bool drawn);

// The five shots of the opening cut scene over the city, inactive.
std::vector<bl::Ref<bl::GameObject>> buildOpeningShots(bl::World& world);

// Depth of a staged shot's camera: above every gameplay camera.
inline constexpr float kStagedCameraDepth = 20;

}  // namespace content
