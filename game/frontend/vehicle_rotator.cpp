#include "game/frontend/vehicle_rotator.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"

namespace game {

void VehicleRotator::start() {
    targetRotation = transform().eulerAngles().y;
}

float VehicleRotator::SmoothDampAngle(float current, float target, float& velocity,
                                      float smoothTime, float deltaTime) {
    // The heading change wrapped into 0..360, taken the short way when above 180.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    target = current + d;
    if (deltaTime <= 0) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

void VehicleRotator::update() {
    const bl::Input& input = engine().input();
    float dt = engine().time().deltaTime();
    if (input.getMouseButton(0)) {
        bl::Vector2 at = input.mousePosition();
        // A press's first frame has no movement yet. A press that lands on the interface (a
        // button, a slider) is the interface's, not a swipe.
        if (!dragging_) swiping_ = engine().ui().hitTest(at) == nullptr;
        float moved = dragging_ ? at.x - last_.x : 0;
        dragging_ = true;
        last_ = at;
        if (swiping_ && std::fabs(moved) > swipeThreshold) {
            targetRotation -= rotationSpeed * moved * dt;
        }
    } else {
        dragging_ = false;
    }
    float yaw = transform().eulerAngles().y;
    float next = SmoothDampAngle(yaw, targetRotation, currentRotationVelocity, smoothTime, dt);
    transform().setRotation(bl::Quaternion::euler(0, next, 0));
}

}  // namespace game
