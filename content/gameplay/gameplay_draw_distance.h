#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace bl {
class GameObject;
class Light;
class World;
}  // namespace bl

namespace content {

struct GameplayCameras;
struct HelicopterParts;

// Puts the drawn parts of `root` and its children on `layer`, so the cameras cull them at
// that layer's distance. A part that also collides keeps its layer: rays and collisions see
// the object as before.
void drawOnLayer(bl::GameObject& root, int layer);

// What the draw distance reaches, as the scene's builders made it.
struct DrawDistanceParts {
    const GameplayCameras& cameras;
    const HelicopterParts& helicopter;
    bl::GameObject& cockpitCamera;
    bl::Light& sun;
    bl::GameObject& roadworks;
    // The parked cars and the traffic.
    const std::vector<bl::Ref<bl::GameObject>>& cars;
};

// The draw distance of the gameplay scene: the five gameplay cameras (and the helicopter's
// cockpit) cull by layer, and their far clip and the sun's shadows follow the device's memory.
// Roadworks, parked cars and traffic go on their layers.
void buildDrawDistance(bl::World& world, const DrawDistanceParts& parts);

}  // namespace content
