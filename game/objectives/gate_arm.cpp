/*
 * Turns the arm about its local z axis towards the angle the animator's flag asks for.
 */
#include "game/objectives/gate_arm.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"

namespace game {

void GateArm::update() {
    if (!gate || !arm) return;
    const float goal = gate->getBool("security") ? openAngle : 0;
    const float step = speed * engine().time().deltaTime();
    // The clamp prevents overshoot: at 0.02 s a step is 2.4 degrees, and 79 becomes 80.
    angle_ = angle_ < goal ? std::min(goal, angle_ + step) : std::max(goal, angle_ - step);
    arm->transform().setLocalEulerAngles({0, 0, angle_});
}

}  // namespace game
