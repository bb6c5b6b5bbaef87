/*
 * Flies the helicopter after a swaying point behind and above its target. Each update smooths the
 * position twice, by damping and then by a partial lerp, and the rotation twice, through
 * laggedRotation_. The velocity, sway timer and lagged rotation carry over between frames.
 */
#include "game/objectives/helicopter_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace game {

namespace {

// Critically damped smoothing toward `goal` over `smoothTime` seconds, with no speed limit.
bl::Vector3 smoothDamp(bl::Vector3 current, bl::Vector3 goal, bl::Vector3& velocity,
                       float smoothTime, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const bl::Vector3 change = current - goal;
    const bl::Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    return goal + (change + temp) * decay;
}

}  // namespace

void HelicopterFollow::start() {
    // Starts from the present heading, so the first turn does not begin at the identity rotation.
    laggedRotation_ = transform().rotation();
}

void HelicopterFollow::update() {
    if (!target) {
        bl::logWarning("No target assigned for the helicopter to follow.");
        return;
    }
    const float dt = engine().time().deltaTime();
    // The rotation lag below is per frame, not per second, so it would creep on while time is
    // stopped.
    if (dt <= 0) return;
    const bl::Transform& t = target->transform();
    lateralTimer_ += dt * lateralSpeed;
    const bl::Vector3 goal = t.position() - t.forward() * followDistance +
                             bl::Vector3::up() * followHeight +
                             t.right() * (lateralAmplitude * std::sin(lateralTimer_));
    const bl::Vector3 here = transform().position();
    const bl::Vector3 damped = smoothDamp(here, goal, velocity_, followLag, dt);
    // At 0.02 s this covers a fifth of the way to the damped point; from 0.1 s up the clamp makes
    // it all.
    const bl::Vector3 next = bl::Vector3::lerp(here, damped, bl::mathf::clamp01(moveSpeed * dt));
    transform().setPosition(next);
    const bl::Vector3 look = t.position() - next;
    // Almost on top of the target there is no usable direction to look in, so the rotation is
    // kept.
    if (look.magnitude() < 0.01f) return;
    laggedRotation_ =
        bl::Quaternion::slerp(laggedRotation_, bl::Quaternion::lookRotation(look), rotationLag);
    transform().setRotation(
        bl::Quaternion::slerp(transform().rotation(), laggedRotation_, turnSpeed * dt));
}

}  // namespace game
