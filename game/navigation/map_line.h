#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_path.h"

namespace bl {
class LineRenderer;
}

namespace game {

// A line over the navigation mesh between two scene objects, refreshed every physics step,
// its texture scrolling along it. One per scene: a second copy removes itself. The object
// stays at the height of `position`.
class MapLine : public bl::Component {
  public:
    static bl::Ref<MapLine> Instance;

    bl::Ref<bl::LineRenderer> lineRenderer;  // its own when not set
    bl::Ref<bl::GameObject> startPoint;
    bl::Ref<bl::GameObject> endPoint;
    bl::Vector3 position;  // its y is the height the object is kept at
    float textureSpeed = 0.5f;
    int interpolationFactor = 5;
    bl::NavMeshPath navMeshPath;
    float textureOffset = 0;

    // The corners with `factor` evenly spaced points put between each two: 6 (n - 1) + 1
    // points for n corners at factor 5. Fewer than two corners come back as they are.
    static std::vector<bl::Vector3> densify(const std::vector<bl::Vector3>& corners, int factor);

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

  private:
    void UpdatePath();
};

}  // namespace game
