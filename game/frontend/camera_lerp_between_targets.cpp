/*
 * Moves the rig between target places. MoveToTarget() records the starting pose and update()
 * blends from it to the target's current pose, so a target that moves during the glide is still
 * reached.
 */
#include "game/frontend/camera_lerp_between_targets.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

bl::Ref<CameraLerpBetweenTargets> CameraLerpBetweenTargets::instance;

void CameraLerpBetweenTargets::awake() {
    instance = this;
}

void CameraLerpBetweenTargets::onDestroy() {
    // A rig that woke later may have taken over the instance; it must not be cleared here.
    if (instance.get() == this) instance = nullptr;
}

void CameraLerpBetweenTargets::MoveToTarget(int targetIndex) {
    if (targetIndex < 0 || targetIndex >= static_cast<int>(targetPositions.size()) ||
        !targetPositions[static_cast<std::size_t>(targetIndex)]) {
        return;
    }
    // Starting from the present pose lets a new call interrupt a glide without a jump.
    fromPosition_ = transform().position();
    fromRotation_ = transform().rotation();
    fraction_ = 0;
    target_ = targetIndex;
    moving_ = true;
}

void CameraLerpBetweenTargets::update() {
    if (!moving_) return;
    const auto& goal = targetPositions[static_cast<std::size_t>(target_)];
    if (!goal) {
        moving_ = false;
        return;
    }
    // At moveSpeed 2 the glide lasts 0.5 s; the cap stops it overshooting.
    fraction_ = std::min(1.0f, fraction_ + moveSpeed * engine().time().deltaTime());
    const bl::Transform& to = goal->transform();
    transform().setPositionAndRotation(
        bl::Vector3::lerp(fromPosition_, to.position(), fraction_),
        bl::Quaternion::slerp(fromRotation_, to.rotation(), fraction_));
    if (fraction_ >= 1) moving_ = false;
}

}  // namespace game
