/*
 * Follows a path of corners by moving the object's transform each frame. plan() asks the engine's
 * mesh for the corners, and update() replans at intervals, derives a speed from the distance left
 * and spends the frame's travel corner by corner. path_ and corner_ carry the progress between
 * frames, and an empty path_ means idle.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation.h"
#include "engine/time/time.h"

namespace bl {

bool NavMeshAgent::setDestination(Vector3 target) {
    destination_ = target;
    return plan();
}

bool NavMeshAgent::plan() {
    sinceRepath_ = 0;
    // Corner 0 is the path's start, so the first corner to walk to is 1.
    corner_ = 1;
    const NavMesh* mesh = Navigation::of(engine()).mesh();
    if (!mesh || !mesh->calculatePath(transform().position(), destination_, path_)) {
        path_.clear();
        return false;
    }
    return true;
}

void NavMeshAgent::resetPath() {
    path_.clear();
    velocity_ = {};
}

bool NavMeshAgent::warp(Vector3 p) {
    const NavMesh* mesh = Navigation::of(engine()).mesh();
    Vector3 on;
    // A failed search returns before anything changes, so the agent keeps both its place and its
    // path.
    if (!mesh || !mesh->samplePosition(p, 2, &on)) return false;
    transform().setPosition(on);
    resetPath();
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (path_.corners.empty()) return 0;
    float d = 0;
    Vector3 from = transform().position();
    for (std::size_t i = corner_; i < path_.corners.size(); ++i) {
        d += Vector3::distance(from, path_.corners[i]);
        from = path_.corners[i];
    }
    return d;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavMesh* mesh = Navigation::of(engine()).mesh();
    return mesh && mesh->samplePosition(transform().position(), 0.5f, nullptr);
}

void NavMeshAgent::update() {
    if (path_.corners.empty() || isStopped) {
        velocity_ = {};
        return;
    }
    const float dt = engine().time().deltaTime();
    // Also keeps the division by dt below from dividing by zero.
    if (dt <= 0) return;
    sinceRepath_ += dt;
    if (sinceRepath_ >= repathInterval && !plan()) return;
    const float remaining = remainingDistance();
    // The 0.05 m floor lets an agent with a stoppingDistance of 0 count as arrived.
    if (remaining <= std::max(stoppingDistance, 0.05f)) {
        velocity_ = {};
        return;
    }
    Transform& t = transform();
    Vector3 p = t.position();
    // Slow down into the stop so it does not overshoot.
    const float left = remaining - stoppingDistance;
    // Braking from v takes v²/(2a) metres, hence the root: at acceleration 8, 0.25 m left allows 2
    // m/s, while 1 m allows 4, which the default speed caps at 3.5.
    const float wanted = std::min(speed, std::sqrt(std::max(2 * acceleration * left, 0.0f)));
    float current = velocity_.magnitude();
    current = mathf::moveTowards(current, wanted, acceleration * dt);
    float travel = current * dt;
    while (travel > 0 && corner_ < path_.corners.size()) {
        const Vector3 target = path_.corners[corner_];
        const float d = Vector3::distance(p, target);
        // With 0.5 m of travel and a corner 0.2 m away, the agent takes the corner and spends 0.3
        // m toward the next. A corner at distance 0 lands here too, so the division below never
        // sees zero.
        if (d <= travel) {
            p = target;
            travel -= d;
            ++corner_;
        } else {
            p += (target - p) * (travel / d);
            travel = 0;
        }
    }
    const Vector3 moved = p - t.position();
    velocity_ = moved / dt;
    Vector3 flat{moved.x, 0, moved.z};
    if (flat.sqrMagnitude() > 1e-8f) {
        const Quaternion goal = Quaternion::lookRotation(flat);
        const float angle = Quaternion::angle(t.rotation(), goal);
        const float step = angularSpeed * dt;
        // At 120 degrees per second and a dt of 0.02 the step is 2.4 degrees, a tenth of a 24
        // degree turn. An angle of 0 takes the goal directly and is not divided by.
        t.setRotation(angle <= step ? goal : Quaternion::slerp(t.rotation(), goal, step / angle));
    }
    t.setPosition(p);
    if (corner_ >= path_.corners.size()) path_.clear();
}

}  // namespace bl
