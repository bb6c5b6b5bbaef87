/*
 * Turns the car's pose and a waypoint route into one step of steering and pedal inputs. A call to
 * drive first moves on to the next waypoint if the current one is near, then picks a speed from
 * the bend ahead, the braking distance and the bearing, and last lets the stuck timers override
 * the result. Waypoint index, laps and timers persist between calls, so dt must be the time since
 * the previous call.
 */
#include "packages/carphysics/car_ai_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/waypoint_container.h"

namespace bl::carphysics {

namespace {

// Degrees the car must turn to face `target`, positive to the right.
float bearing(const Transform& car, Vector3 target) {
    // In the car's own space x is right and z is forward, so a target at (5, 0, 5) gives 45
    // degrees.
    const Vector3 local = car.inverseTransformPoint(target);
    return std::atan2(local.x, local.z) * mathf::rad2Deg;
}

}  // namespace

CarInputs CarAIDriver::drive(CarController& car, float dt) {
    CarInputs in;
    const WaypointContainer* route = waypointsContainer.get();
    const int n = route ? route->count() : 0;
    if (n == 0 || finished_) {
        in.brake = 1;
        in.handbrake = 1;
        return in;
    }
    const Transform& t = car.transform();
    // The index is a public field, so it is brought back into the route before use.
    currentWaypointIndex = std::clamp(currentWaypointIndex, 0, n - 1);
    Vector3 target = route->position(currentWaypointIndex);
    Vector3 flat = target - t.position();
    // Height is dropped so that a waypoint set above or below the road still counts as reached.
    flat.y = 0;
    if (flat.magnitude() < nextWaypointDistance) {
        if (currentWaypointIndex + 1 >= n) {
            ++laps_;
            if (!loop) {
                finished_ = true;
                in.brake = 1;
                return in;
            }
        }
        currentWaypointIndex = (currentWaypointIndex + 1) % n;
        target = route->position(currentWaypointIndex);
    }

    const float speed = car.speed();
    const float angle = bearing(t, target);
    // Slow for the bend at the next waypoint, in time to brake for it.
    const Vector3 a = target - t.position();
    const Vector3 b = route->position(currentWaypointIndex + 1) - target;
    float bend = 0;
    if (a.magnitude() > 0.1f && b.magnitude() > 0.1f && (loop || currentWaypointIndex + 1 < n)) {
        const float c =
            Vector3::dot(Vector3{a.x, 0, a.z}.normalized(), Vector3{b.x, 0, b.z}.normalized());
        bend = std::acos(std::clamp(c, -1.0f, 1.0f)) * mathf::rad2Deg;
    }
    // A 45 degree bend with a 100 km/h maximum gives 67.5 km/h; from 90 degrees on it is 35.
    const float cornerSpeed = mathf::lerp(maximumSpeed, 35, mathf::clamp01(bend / 90));
    const float distance = std::hypot(a.x, a.z);
    // Speed from which braking at 6 m/s^2 still meets the corner speed: for 36 km/h (10 m/s) at 50
    // m, sqrt(100 + 600) is 26.5 m/s, about 95 km/h.
    const float reachable =
        std::sqrt(cornerSpeed / 3.6f * cornerSpeed / 3.6f + 2 * 6 * distance) * 3.6f;
    float wanted = std::min({maximumSpeed, reachable,
                             mathf::lerp(maximumSpeed, 25, mathf::clamp01(std::fabs(angle) / 70))});

    in.steer = std::clamp(angle / 30.0f, -1.0f, 1.0f);
    if (speed < wanted) {
        // Full throttle from 6.4 km/h below the wanted speed; up to 3 km/h above it neither pedal
        // is pressed, which avoids switching between them.
        in.throttle = mathf::clamp01((wanted - speed) / 8.0f + 0.2f);
    } else if (speed > wanted + 3) {
        in.brake = mathf::clamp01((speed - wanted) / 15.0f);
    }

    // Stuck against something: back out for a moment with the wheel the other way.
    if (reverseFor_ > 0) {
        reverseFor_ -= dt;
        in = {};
        // The controller takes the brake pedal as reverse drive once the car has nearly stopped.
        in.brake = 1;
        in.steer = -std::clamp(angle / 30.0f, -1.0f, 1.0f);
        return in;
    }
    if (in.throttle > 0.5f && std::fabs(speed) < 2) {
        stuckFor_ += dt;
        if (stuckFor_ > 2.5f) {
            stuckFor_ = 0;
            reverseFor_ = 1.5f;
        }
    } else {
        stuckFor_ = 0;
    }
    return in;
}

}  // namespace bl::carphysics
