/*
 * Turns a vehicle's pose and a route into one frame's stick, keeping nothing between calls.
 * Control starts in drive, which aims at a point ahead on the route and takes the lowest of the
 * cruise, caller's, route's and leader's speeds; the angle to that point becomes steering and the
 * speed error becomes throttle or brake. Other cars count only through drive's leader and
 * speedLimit arguments, since it never calls trafficAhead itself.
 */
#include "game/autoplay/pursuit_driver.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kPi = 3.14159265f;

bl::Vector3 flat(bl::Vector3 v) {
    return {v.x, 0, v.z};
}

// The route's segment nearest `from` and how far along it (0..1) the nearest point lies.
void nearest(const std::vector<bl::Vector3>& route, bl::Vector3 from, std::size_t& segment,
             float& along) {
    // With fewer than two points these zeros stand, so callers that read route[segment + 1] must
    // check the size first.
    segment = 0;
    along = 0;
    float best = INFINITY;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const bl::Vector3 a = flat(route[i]), b = flat(route[i + 1]), p = flat(from);
        const bl::Vector3 ab = b - a;
        const float length2 = ab.sqrMagnitude();
        // A repeated route point gives a zero-length segment, which would divide by zero here.
        const float t =
            length2 > 1e-6f ? std::clamp(bl::Vector3::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0;
        const float d = (a + ab * t - p).sqrMagnitude();
        if (d < best) {
            best = d;
            segment = i;
            along = t;
        }
    }
}

}  // namespace

bl::Vector3 PursuitDriver::pointAlong(const std::vector<bl::Vector3>& route, bl::Vector3 from,
                                      float distance) {
    if (route.empty()) return from;
    if (route.size() == 1) return route[0];
    std::size_t i = 0;
    float t = 0;
    nearest(route, from, i, t);
    bl::Vector3 at = route[i] + (route[i + 1] - route[i]) * t;
    for (; i + 1 < route.size(); ++i) {
        const bl::Vector3 next = route[i + 1];
        const float left = bl::Vector3::distance(flat(at), flat(next));
        // With 9 m to go from 4 m along a 10 m leg, 6 m are used up and the point lies 3 m into
        // the next leg. The second test avoids 0/0 on a repeated point.
        if (left >= distance && left > 1e-6f) return at + (next - at) * (distance / left);
        distance -= left;
        at = next;
    }
    return route.back();
}

float PursuitDriver::angleTo(bl::Vector3 forward, bl::Vector3 to) {
    const float cross = forward.z * to.x - forward.x * to.z;
    const float dot = forward.x * to.x + forward.z * to.z;
    // Only the ratio counts, so neither vector need be unit length: facing +z with the target at
    // +x gives +pi/2, a right turn.
    return std::atan2(cross, dot);
}

float PursuitDriver::safeSpeed(const std::vector<bl::Vector3>& route, bl::Vector3 from, float speed,
                               bool stopAtEnd) const {
    if (route.size() < 2) return stopAtEnd ? 0 : cruiseSpeed;
    // The route sampled every few metres ahead, as far as braking from this speed reaches.
    constexpr float kStep = 4;
    constexpr int kWindow = 3;  // samples over which a turn is measured (12 m)
    const float reach = speed * speed / (2 * braking) + 40;
    std::vector<bl::Vector3> samples;
    for (float s = 0; s <= reach + kStep * kWindow; s += kStep)
        samples.push_back(flat(pointAlong(route, from, s)));
    float allowed = cruiseSpeed;
    for (std::size_t j = 0; j + kWindow + 1 < samples.size(); ++j) {
        const bl::Vector3 in = samples[j + 1] - samples[j];
        const bl::Vector3 out = samples[j + kWindow + 1] - samples[j + kWindow];
        // Samples past the route's end all repeat its last point and have no direction.
        if (in.sqrMagnitude() < 1e-4f || out.sqrMagnitude() < 1e-4f) continue;
        const float turn = std::fabs(angleTo(in.normalized(), out));
        // Falls linearly with the turn: by default 45 degrees allows 15.5 m/s, and 90 or more
        // allows 7.
        const float corner =
            cruiseSpeed - (cruiseSpeed - cornerSpeed) * std::min(1.0f, turn / (kPi / 2));
        const float s = kStep * static_cast<float>(j);
        // Braking lets the speed here exceed the corner's: a 7 m/s corner 24 m ahead allows
        // sqrt(49 + 288), about 18.4 m/s.
        allowed = std::min(allowed, std::sqrt(corner * corner + 2 * braking * s));
    }
    if (stopAtEnd) {
        float left = 0;
        std::size_t i = 0;
        float t = 0;
        nearest(route, from, i, t);
        // Starts negative by the part already driven, because the loop adds this segment whole.
        left -= bl::Vector3::distance(flat(route[i]), flat(route[i + 1])) * t;
        for (; i + 1 < route.size(); ++i)
            left += bl::Vector3::distance(flat(route[i]), flat(route[i + 1]));
        allowed = std::min(allowed, std::sqrt(2 * braking * std::max(0.0f, left)));
    }
    return allowed;
}

float PursuitDriver::followSpeed(const Pose& pose, const Leader& ahead) {
    const float d = bl::Vector3::distance(flat(ahead.position), flat(pose.position));
    // At 12 m behind a 10 m/s car with a 7 m gap this asks 13 m/s; at 2 m, 7 m/s. It never asks
    // for reverse.
    return std::max(0.0f, ahead.speed + 0.6f * (d - ahead.gap));
}

bool PursuitDriver::trafficAhead(const Pose& pose, const std::vector<Leader>& cars,
                                 Leader& nearest) const {
    constexpr float kLaneHalfWidth = 2.5f;
    const float v = std::max(0.0f, pose.speed);
    const float reach = v * v / (2 * braking) + 15;
    const bl::Vector3 right{pose.forward.z, 0, -pose.forward.x};
    bool found = false;
    float slowest = INFINITY;
    for (const Leader& car : cars) {
        const bl::Vector3 to = flat(car.position - pose.position);
        const float ahead = bl::Vector3::dot(to, pose.forward);
        if (ahead <= 0 || ahead > reach || std::fabs(bl::Vector3::dot(to, right)) > kLaneHalfWidth)
            continue;
        const float speed = followSpeed(pose, car);
        // The lowest speed wins, not the shortest distance: a stopped car farther on can matter
        // more than a fast one close by.
        if (speed < slowest) {
            slowest = speed;
            nearest = car;
            found = true;
        }
    }
    return found;
}

PursuitDriver::Controls PursuitDriver::drive(const Pose& pose,
                                             const std::vector<bl::Vector3>& route, bool stopAtEnd,
                                             const Leader* leader, float speedLimit) const {
    const float v = pose.speed;
    const float lookAhead = std::clamp(5 + 0.5f * std::fabs(v), 6.0f, 18.0f);
    bl::Vector3 target = pointAlong(route, pose.position, lookAhead);
    float wanted =
        std::min({cruiseSpeed, speedLimit,
                  safeSpeed(route, pose.position, std::max(v, 0.0f), stopAtEnd && !leader)});
    if (leader) {
        const float d = bl::Vector3::distance(flat(leader->position), flat(pose.position));
        // Close up, the car itself is the point to steer at: the route to it lags behind.
        if (d < lookAhead + leader->gap) target = leader->position;
        wanted = std::min(wanted, followSpeed(pose, *leader));
    }
    const bl::Vector3 to = flat(target - pose.position);
    Controls c;
    // Within half a metre the direction to the target means little, so it only brakes.
    if (to.sqrMagnitude() < 0.25f) {
        c.vertical = v > 0.5f ? -1.0f : 0.0f;
        return c;
    }
    const float alpha = angleTo(pose.forward, to);
    // Facing away and nearly still: back up with the wheels the other way to turn round.
    if (std::fabs(alpha) > 2.0f && v < 4) {
        c.vertical = -0.7f;
        c.horizontal = alpha > 0 ? -1.0f : 1.0f;
        return c;
    }
    c.horizontal = std::clamp(alpha / fullLockAngle, -1.0f, 1.0f);
    if (std::fabs(alpha) > 1.0f) wanted = std::min(wanted, cornerSpeed);
    const float error = wanted - v;
    // An excess of up to 1 m/s coasts, which keeps the pedals from flickering. Braking ends at 0.5
    // m/s because the same stick direction also reverses.
    if (error > 0) {
        c.vertical = std::clamp(0.3f + 0.25f * error, 0.0f, 1.0f);
    } else if (error < -1.0f && v > 0.5f) {
        c.vertical = std::clamp(0.3f * error, -1.0f, 0.0f);
    }
    return c;
}

}  // namespace game
