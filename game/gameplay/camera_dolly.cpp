/*
 * Moves the camera along a straight line by elapsed game time, restarting whenever the object is
 * enabled.
 */
#include "game/gameplay/camera_dolly.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

void CameraDolly::onEnable() {
    elapsed_ = 0;
    place();
}

void CameraDolly::update() {
    elapsed_ += engine().time().deltaTime();
    place();
}

void CameraDolly::place() {
    // Zero or negative seconds puts the camera straight at the end.
    const float t = seconds > 0 ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1;
    // Smoothstep: a quarter of the time covers about 0.16 of the way.
    const float eased = t * t * (3 - 2 * t);
    transform().setPosition(bl::Vector3::lerp(from, to, eased));
    transform().lookAt(focus);
}

}  // namespace game
