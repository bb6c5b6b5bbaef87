/*
 * Scales the turn by frame time so its pace ignores the frame rate.
 */
#include "game/objectives/move_obstacle.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

void moveObstacle::update() {
    transform().rotate(bl::Vector3::up() * (speed * engine().time().deltaTime()));
}

}  // namespace game
