#include "game/objectives/look_at_target.h"

namespace game {

// After the updates, so it faces where the target is this frame (a camera that followed the
// player in its own update).
void LookAtTarget::lateUpdate() {
    if (!Target) return;
    const bl::Vector3 at = Target->transform().position();
    if ((at - transform().position()).sqrMagnitude() < 1e-6f) return;
    transform().lookAt(at);
}

}  // namespace game
