/*
 * Adds speed times frame time to the local yaw on each update, so the turn rate does not depend on
 * the frame rate.
 */
#include "game/frontend/turntable.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

void Turntable::update() {
    bl::Vector3 e = transform().localEulerAngles();
    e.y += degreesPerSecond * engine().time().deltaTime();
    transform().setLocalEulerAngles(e);
}

}  // namespace game
