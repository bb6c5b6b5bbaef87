#pragma once

namespace bl {
class GameObject;
}

namespace content {

struct GameplayBuild;

// Puts the drawn parts of `root` and its children on `layer`, so the cameras cull them at
// that layer's distance. A part that also collides keeps its layer: rays and collisions see
// the object as before.
void drawOnLayer(bl::GameObject& root, int layer);

// The draw distance of the gameplay scene: the five gameplay cameras (and the helicopter's
// cockpit) cull by layer, and their far clip and the sun's shadows follow the device's memory.
// Roadworks, parked cars and traffic go on their layers. Runs after the cameras, vehicles and
// traffic are built.
void buildDrawDistance(GameplayBuild& b);

}  // namespace content
