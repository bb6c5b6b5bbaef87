#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace game {

// Steering and pedals for a car or motorbike that follows a route: pure pursuit on the route's
// points (steer toward the point a look-ahead distance along it), a speed held down ahead of
// corners so the vehicle can brake for them in time, and a gap kept to a vehicle it follows.
// Works on the ground plane (x, z); heights are ignored.
class PursuitDriver {
  public:
    struct Pose {
        bl::Vector3 position;
        bl::Vector3 forward;  // unit, the way the vehicle points
        float speed = 0;      // m/s along `forward`, negative when rolling back
    };
    // What a stick gives the vehicle: -1..1 each.
    struct Controls {
        float vertical = 0;    // throttle (+) or brake and reverse (-)
        float horizontal = 0;  // steer right (+) or left (-)
    };
    // Something to keep behind (a fleeing car) or to stop before (the end of a route).
    struct Leader {
        bl::Vector3 position;
        float speed = 0;  // m/s
        float gap = 7;    // metres to keep behind it
    };

    float cruiseSpeed = 24;      // m/s on a straight road
    float cornerSpeed = 7;       // m/s through a right-angle turn
    float braking = 6;           // m/s^2 the vehicle is expected to brake at
    float fullLockAngle = 0.5f;  // radians off the look-ahead at which the stick is hard over

    // The point `distance` metres along `route` from the point nearest `from`; the last point
    // when the route is shorter; `from` when the route is empty.
    static bl::Vector3 pointAlong(const std::vector<bl::Vector3>& route, bl::Vector3 from,
                                  float distance);
    // Signed angle on the ground from `forward` to `to` (radians, right positive).
    static float angleTo(bl::Vector3 forward, bl::Vector3 to);
    // The fastest speed (m/s) at which the vehicle can still take the turns of `route` within
    // braking reach ahead of `from`, and stop at its end when `stopAtEnd`.
    float safeSpeed(const std::vector<bl::Vector3>& route, bl::Vector3 from, float speed,
                    bool stopAtEnd) const;

    // The speed (m/s) at which to close up to a car ahead and then keep `gap` behind it.
    static float followSpeed(const Pose& pose, const Leader& ahead);
    // Of `cars` (positions and speeds along our heading), the one in our lane ahead within
    // braking reach that asks the lowest speed, as a leader to keep behind; false for none.
    bool trafficAhead(const Pose& pose, const std::vector<Leader>& cars, Leader& nearest) const;

    // The stick for this frame: along `route`; behind `leader` when there is one; never
    // faster than `speedLimit` (m/s: traffic ahead).
    Controls drive(const Pose& pose, const std::vector<bl::Vector3>& route, bool stopAtEnd,
                   const Leader* leader = nullptr, float speedLimit = 1e9f) const;
};

}  // namespace game
