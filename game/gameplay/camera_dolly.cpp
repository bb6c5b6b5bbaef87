#include "game/gameplay/camera_dolly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/ui_system.h"

namespace game {

float CameraDolly::fieldOfViewFor(float fieldOfView, float aspect) {
    if (aspect <= 0 || aspect >= kFramedAspect) return fieldOfView;
    constexpr float kRadians = 3.14159265f / 180;
    const float half = std::tan(fieldOfView * 0.5f * kRadians) * kFramedAspect / aspect;
    return std::min(kWidestFieldOfView, 2 * std::atan(half) / kRadians);
}

void CameraDolly::onEnable() {
    elapsed_ = 0;
    if (auto* camera = gameObject().getComponent<bl::Camera>()) {
        if (framedFieldOfView_ < 0) framedFieldOfView_ = camera->fieldOfView;
        const bl::Vector2 screen = engine().ui().screenSize();
        camera->fieldOfView =
            fieldOfViewFor(framedFieldOfView_, screen.y > 0 ? screen.x / screen.y : 0);
    }
    place();
}

void CameraDolly::update() {
    elapsed_ += engine().time().deltaTime();
    place();
}

void CameraDolly::place() {
    const float t = seconds > 0 ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1;
    const float eased = t * t * (3 - 2 * t);
    transform().setPosition(bl::Vector3::lerp(from, to, eased));
    transform().lookAt(focus);
}

}  // namespace game
