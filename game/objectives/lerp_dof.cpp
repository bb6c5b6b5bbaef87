/*
 * Moves a depth of field's focal length by a fraction of the remaining distance each frame, so it
 * slows as it nears the goal.
 */
#include "game/objectives/lerp_dof.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/render/depth_of_field.h"
#include "engine/time/time.h"

namespace game {

void lerpDOF::awake() {
    if (!dof) dof = getComponent<bl::DepthOfField>();
    if (dof && startFL == 0) startFL = dof->focalLength;
}

void lerpDOF::update() {
    if (!dof) return;
    // A hitch in the frame rate does not jerk the focus.
    const float dt = engine().time().deltaTime();
    // The negative start value marks an empty average; afterwards a 0.12 s hitch on a 0.02 s
    // average gives only 0.04 s.
    smoothDelta_ = smoothDelta_ < 0 ? dt : smoothDelta_ + (dt - smoothDelta_) * 0.2f;
    const float t = bl::mathf::clamp01(damping * smoothDelta_);
    dof->focalLength = bl::mathf::lerp(dof->focalLength, lerpTo, t);
    if (std::fabs(dof->focalLength - lerpTo) > Optimizer) return;
    if (PingPong) {
        std::swap(startFL, lerpTo);
    } else {
        setEnabled(false);
    }
}

}  // namespace game
