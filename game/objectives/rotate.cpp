/*
 * Spins an object about its vertical axis at a rate independent of the frame rate.
 */
#include "game/objectives/rotate.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

void Rotate::start() {
    start_ = transform().eulerAngles();
    yaw_ = start_.y;
}

void Rotate::update() {
    // The yaw is summed here instead of being read back from the transform, whose Euler angles
    // need not return as they were set.
    yaw_ += kDegreesPerSecond * engine().time().deltaTime();
    transform().setEulerAngles({start_.x, yaw_, start_.z});
}

}  // namespace game
