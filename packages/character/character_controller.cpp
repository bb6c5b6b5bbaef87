#include "packages/character/character_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"

namespace bl::character {

void CharacterController::awake() {
    body_ = getComponent<Rigidbody>();
    if (body_) body_->setConstraints(kFreezeRotationX | kFreezeRotationZ | kFreezeRotationY);
}

float CharacterController::speed() const {
    if (!body_) return 0;
    Vector3 v = body_->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void CharacterController::update() {
    if (!acceptInput) return;
    Input& in = engine().input();
    move_ = {in.getAxis("Horizontal"), in.getAxis("Vertical")};
    run_ = in.getKey(Key::LeftShift);
    if (in.getButtonDown("Jump")) jumpRequested_ = true;
}

void CharacterController::fixedUpdate() {
    if (!body_) return;
    const Vector3 feet = transform().position() + Vector3{0, 0.2f, 0};
    grounded_ = Physics::raycast(feet, Vector3::down(), nullptr, 0.35f);
    float yaw = 0;
    if (cameraRig) yaw = cameraRig->transform().eulerAngles().y;
    const Quaternion heading = Quaternion::euler(0, yaw, 0);
    Vector3 wish = heading * Vector3{move_.x, 0, move_.y};
    if (wish.sqrMagnitude() > 1) wish = wish.normalized();
    const float top = run_ ? runSpeed : walkSpeed;
    Vector3 v = body_->velocity();
    v.x = wish.x * top;
    v.z = wish.z * top;
    if (jumpRequested_ && grounded_) v.y = jumpSpeed;
    jumpRequested_ = false;
    body_->setVelocity(v);
    if (wish.sqrMagnitude() > 0.01f) {
        const float face = std::atan2(wish.x, wish.z) * mathf::rad2Deg;
        body_->setRotation(Quaternion::euler(0, face, 0));
    }
}

}  // namespace bl::character
