/*
 * Eases the camera toward its target's position and heading after the frame's updates, or jumps
 * there at once through Snap. Both build the wanted rotation from the target's yaw alone, so they
 * agree on where the camera should end up.
 */
#include "game/vehicles/follow_target_camera.h"

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace game {

bl::Ref<FollowTargetCamera> FollowTargetCamera::Instance;

namespace {

bl::Quaternion facing(const bl::Transform& target, float pitch) {
    return bl::Quaternion::euler(pitch, target.eulerAngles().y, 0);
}

}  // namespace

void FollowTargetCamera::awake() {
    // A camera without the flag leaves the shared reference alone.
    if (keepsInstance) Instance = this;
}

void FollowTargetCamera::onDestroy() {
    if (Instance == this) Instance.reset();
}

void FollowTargetCamera::Snap() {
    if (!Target) return;
    transform().setPositionAndRotation(Target->transform().position(),
                                       facing(Target->transform(), Pitch));
}

void FollowTargetCamera::lateUpdate() {
    if (!Target) return;
    const float dt = engine().time().deltaTime();
    const bl::Transform& target = Target->transform();
    const bl::Vector3 p = transform().position();
    // At a force of 5, a frame of 0.02 s closes a tenth of the gap. The clamp stops frames longer
    // than 0.2 s from overshooting the target.
    const float t = bl::mathf::clamp01(PositionFolowForce * dt);
    const bl::Vector3 next = p + (target.position() - p) * t;
    const bl::Quaternion turn = bl::Quaternion::slerp(transform().rotation(), facing(target, Pitch),
                                                      bl::mathf::clamp01(RotationFolowForce * dt));
    transform().setPositionAndRotation(next, turn);
}

}  // namespace game
