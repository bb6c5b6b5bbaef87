/*
 * Answers route positions by index, from the listed waypoints or else from the child objects.
 */
#include "packages/carphysics/waypoint_container.h"

namespace bl::carphysics {

int WaypointContainer::count() const {
    return waypoints.empty() ? transform().childCount() : static_cast<int>(waypoints.size());
}

Vector3 WaypointContainer::position(int i) const {
    const int n = count();
    if (n == 0) return transform().position();
    // The second modulo brings negative indices into range: with 4 waypoints, -1 becomes 3.
    i = ((i % n) + n) % n;
    if (waypoints.empty()) return transform().children()[static_cast<std::size_t>(i)]->position();
    const GameObject* w = waypoints[static_cast<std::size_t>(i)].get();
    return w ? w->transform().position() : transform().position();
}

}  // namespace bl::carphysics
