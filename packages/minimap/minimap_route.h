#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_mesh_path.h"

namespace bl::minimap {

// The route the minimap draws from a starting point (the player) to a destination (the
// mission), over the scene's navigation mesh. Started, it is worked out again every
// `recalculateInterval` seconds as the start moves, and each time `routeUpdated` is raised; a
// destination that cannot be reached gives the route as far as it goes.
class MinimapRoute : public Component {
  public:
    Ref<GameObject> startingPoint;
    Ref<GameObject> destination;
    float recalculateInterval = 0.5f;  // seconds of game time

    // Starts working out and showing the route (at once, then on the interval).
    void startRoute();
    // Stops it and hides it; the positions are cleared.
    void stopRoute();
    bool isShowing() const { return showing_; }
    // Started and with a start and destination to work from.
    bool isCalculating() const;
    // The route's points from start to destination, on the ground.
    const std::vector<Vector3>& positions() const { return positions_; }
    PathStatus status() const { return status_; }

    // Raised after every recalculation and when the route stops.
    Signal<> routeUpdated;

    void update() override;
    void onDisable() override;

  private:
    void recalculate();
    bool showing_ = false;
    float since_ = 0;
    std::vector<Vector3> positions_;
    PathStatus status_ = PathStatus::Invalid;
};

}  // namespace bl::minimap
