#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/navigation/nav_mesh_path.h"

namespace bl {
class LineRenderer;
}

namespace game {

// Draws the navigation-mesh path from a scene object to a destination on the line renderer
// beside it, every `recalculationTime` seconds until stopped. Both ends are taken at the
// height of the ground object found straight below them.
class NavmeshPathDraw : public bl::Component {
  public:
    bl::Ref<bl::LineRenderer> lineRenderer;  // whose material scrolls; its own when not set
    bl::Ref<bl::LineRenderer> lr;            // the one beside it, which gets the points
    bl::Ref<bl::GameObject> startPoint;
    bl::Ref<bl::GameObject> destination;
    bool recalculatePath = true;
    float recalculationTime = 0.1f;  // seconds
    std::uint32_t groundLayers = 0xffffffffu;
    bl::NavMeshPath path;
    float time = 0;
    bool stopped = false;
    float textureSpeed = 0.5f;
    float textureOffset = 0;

    void Draw();
    void Stop();

    void awake() override;
    void update() override;

  private:
    bl::Vector3 onGround(bl::Vector3 p) const;
};

// A keyboard test beside a path drawer: S stops it, A draws it again.
class DrawAndStopInputs : public bl::Component {
  public:
    bl::Ref<NavmeshPathDraw> draw;

    void update() override;
};

}  // namespace game
