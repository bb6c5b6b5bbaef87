/*
 * Scales the velocity by frame time, so speed does not depend on frame rate.
 */
#include "game/frontend/movement.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

void Movement::update() {
    transform().setPosition(transform().position() + movementVector * engine().time().deltaTime());
}

}  // namespace game
