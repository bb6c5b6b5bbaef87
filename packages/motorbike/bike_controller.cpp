#include "packages/motorbike/bike_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"

namespace bl::motorbike {

void BikeController::awake() {
    body_ = getComponent<Rigidbody>();
    if (body_) body_->setConstraints(kFreezeRotationX | kFreezeRotationZ);
}

float BikeController::speed() const {
    if (!body_) return 0;
    return Vector3::dot(body_->velocity(), transform().forward()) * 3.6f;
}

Rigidbody* BikeController::body() const {
    return body_.get();
}

void BikeController::multiplySpeed(float factor, float seconds) {
    if (!body_) return;
    const float before = speed();
    body_->setVelocity(body_->velocity() * factor);
    Ref<BikeController> self(this);
    invoke("multiplySpeed", seconds, [self, before] {
        if (!self || !self->body_) return;
        self->body_->setVelocity(self->transform().forward() * (before / 3.6f));
    });
}

void BikeController::fixedUpdate() {
    if (!body_ || body_->isKinematic()) return;
    const float dt = engine().time().fixedDeltaTime();
    float throttle = 0, steer = 0;
    if (activeControl) {
        throttle = engine().input().getAxis("Vertical");
        steer = engine().input().getAxis("Horizontal");
    }
    if (forwardAcceleration) throttle = 1;
    const Vector3 forward = transform().forward();
    Vector3 v = body_->velocity();
    float along = Vector3::dot(v, forward);
    if (throttle > 0) {
        along += throttle * acceleration * dt;
    } else if (throttle < 0) {
        along += throttle * (along > 0 ? brakeDeceleration : acceleration * 0.5f) * dt;
    } else {
        along = mathf::moveTowards(along, 0, (activeControl ? 1.0f : brakeDeceleration) * dt);
    }
    along = mathf::clamp(along, -20 / 3.6f, maxSpeed / 3.6f);
    const float grip = std::fabs(along) / 8;
    const float yaw = steer * turnRate * mathf::clamp01(grip) * dt * (along < 0 ? -1.0f : 1.0f);
    const Quaternion turned = Quaternion::euler(0, transform().eulerAngles().y + yaw, 0);
    body_->setRotation(turned);
    const Vector3 heading = turned * Vector3::forward();
    body_->setVelocity(heading * along + Vector3{0, v.y, 0});
    lean_ = mathf::lerp(lean_, steer * 25 * mathf::clamp01(grip), 8 * dt);
}

}  // namespace bl::motorbike
