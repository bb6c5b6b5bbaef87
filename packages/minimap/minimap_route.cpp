/*
 * Keeps a list of points between two moving objects, refreshed on a timer while the route is
 * showing, and tells listeners through routeUpdated.
 */
#include "packages/minimap/minimap_route.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"
#include "engine/time/time.h"

namespace bl::minimap {

void MinimapRoute::startRoute() {
    // Must be set first, since recalculate() does nothing while isCalculating() is false.
    showing_ = true;
    recalculate();
}

void MinimapRoute::stopRoute() {
    // Remembered before clearing, so stopping a route that is already stopped and empty raises no
    // event.
    const bool was = showing_ || !positions_.empty();
    showing_ = false;
    positions_.clear();
    status_ = PathStatus::Invalid;
    if (was) routeUpdated.invoke();
}

bool MinimapRoute::isCalculating() const {
    return showing_ && startingPoint && destination;
}

void MinimapRoute::recalculate() {
    // Reset even when an end is missing, so the next try comes a full interval later and not every
    // frame.
    since_ = 0;
    if (!isCalculating()) return;
    NavMeshPath path;
    if (Navigation::calculatePath(startingPoint->transform().position(),
                                  destination->transform().position(), path)) {
        positions_ = path.corners;
        status_ = path.status;
    } else {
        // Off the mesh: a straight line is better than nothing on a map.
        positions_ = {startingPoint->transform().position(), destination->transform().position()};
        status_ = PathStatus::Invalid;
    }
    routeUpdated.invoke();
}

void MinimapRoute::update() {
    if (!showing_) return;
    since_ += engine().time().deltaTime();
    if (since_ >= recalculateInterval) recalculate();
}

void MinimapRoute::onDisable() {
    // The route stays started; once enabled again it waits a whole interval before recalculating.
    since_ = 0;
}

}  // namespace bl::minimap
