#include "packages/character/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"

namespace bl::character {

namespace {

// Closest the camera comes to the target's head when a wall presses it in (metres).
constexpr float kMinDistance = 0.4f;
// The target walks away from the camera faster than this (m/s) before it swings behind.
constexpr float kFollowSpeed = 0.5f;

float headingOf(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * mathf::rad2Deg;
}

}  // namespace

float ThirdPersonCamera::restingPitch() const {
    return std::atan2(height - focusHeight, distance) * mathf::rad2Deg;
}

void ThirdPersonCamera::orbit(float yawDegrees, float pitchDegrees) {
    yaw_ = mathf::wrapAngle(yaw_ + yawDegrees);
    pitch_ = mathf::clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
    sinceOrbit_ = 0;
}

void ThirdPersonCamera::snapBehind() {
    placed_ = false;
}

void ThirdPersonCamera::onEnable() {
    // Back from a vehicle: start behind the officer, not where the camera was left.
    placed_ = false;
    dragging_ = false;
}

void ThirdPersonCamera::readInput() {
    const Input& in = engine().input();
    if (in.getMouseButtonDown(0)) dragging_ = engine().ui().hitTest(in.mousePosition()) == nullptr;
    if (!in.getMouseButton(0)) dragging_ = false;
    rightHeld_ = in.getMouseButton(1);
    // Look axes that move while the pointer stands still come from a stick, not the mouse.
    const bool pointerMoved = !(in.mousePosition() == lastPointer_);
    lastPointer_ = in.mousePosition();
    const float dx = in.getAxis("Mouse X");
    const float dy = in.getAxis("Mouse Y");
    if (dx == 0 && dy == 0) return;
    if (isOrbiting() || !pointerMoved) orbit(dx * orbitSensitivity, -dy * orbitSensitivity);
}

void ThirdPersonCamera::lateUpdate() {
    const GameObject* followed = target.get();
    if (!followed) return;
    const Transform& t = followed->transform();
    const Vector3 at = t.position();
    const float dt = engine().time().deltaTime();
    if (!placed_) {
        yaw_ = headingOf(t);
        pitch_ = mathf::clamp(restingPitch(), minPitch, maxPitch);
        lastTarget_ = at;
        currentDistance_ = std::hypot(distance, height - focusHeight);
        sinceOrbit_ = 1e6f;
    }
    if (acceptInput) readInput();
    sinceOrbit_ = std::min(sinceOrbit_ + dt, 1e6f);

    // Swing behind a target walking away from the camera; one walking across or toward it
    // keeps the view, so a sideways walk does not turn in circles.
    if (dt > 0 && sinceOrbit_ > orbitHold) {
        const Vector3 moved{at.x - lastTarget_.x, 0, at.z - lastTarget_.z};
        const float speed = moved.magnitude() / dt;
        if (speed > kFollowSpeed) {
            const float yawRad = yaw_ * mathf::deg2Rad;
            const Vector3 view{std::sin(yawRad), 0, std::cos(yawRad)};
            const float away = Vector3::dot(moved.normalized(), view);
            if (away > 0) {
                const float diff = mathf::wrapAngle(headingOf(t) - yaw_);
                yaw_ = mathf::wrapAngle(yaw_ + diff * mathf::clamp01(followRate * away * dt));
            }
        }
    }
    lastTarget_ = at;

    const Vector3 pivot = at + Vector3::up() * focusHeight;
    const Quaternion look = Quaternion::euler(pitch_, yaw_, 0);
    const Vector3 back = look * Vector3::back();
    const float boom = std::hypot(distance, height - focusHeight);
    // Pull in in front of the first wall between the target's head and the camera.
    float allowed = boom;
    for (const RaycastHit& hit : PhysicsWorld::of(engine()).raycastAll(
             pivot, back, boom + wallMargin, kAllLayers, QueryTriggers::Ignore)) {
        const Transform* hitObject = hit.transform();
        if (hitObject && hitObject->isChildOf(t)) continue;
        allowed = std::max(kMinDistance, hit.distance - wallMargin);
        break;
    }
    if (!placed_ || allowed < currentDistance_) {
        currentDistance_ = allowed;
    } else {
        currentDistance_ = mathf::lerp(currentDistance_, allowed, positionRate * 0.5f * dt);
    }

    Transform& self = transform();
    const Vector3 wanted = pivot + back * currentDistance_;
    const float blend = placed_ ? mathf::clamp01(positionRate * dt) : 1.0f;
    const Vector3 p = Vector3::lerp(self.position(), wanted, blend);
    // Never left behind a wall by the smoothing: inside the boom, the camera keeps its line.
    const Vector3 offset = p - pivot;
    const Vector3 placedAt =
        offset.magnitude() > currentDistance_ ? pivot + offset.normalized() * currentDistance_ : p;
    self.setPositionAndRotation(placedAt, Quaternion::lookRotation(pivot - placedAt));
    placed_ = true;
}

}  // namespace bl::character
