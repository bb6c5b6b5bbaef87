#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace bl::carphysics {

// A route for AI drivers: the listed waypoints in order, or, when none are listed, the
// container's children in order.
class WaypointContainer : public Component {
  public:
    std::vector<Ref<GameObject>> waypoints;

    int count() const;
    // World position of waypoint i (wrapping around); the container's own when empty.
    Vector3 position(int i) const;
};

}  // namespace bl::carphysics
