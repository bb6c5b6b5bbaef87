/*
 * Works the field of view out again every frame, so a resized window or a turned phone needs no
 * event.
 */
#include "game/frontend/keep_width_in_view.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace game {

float KeepWidthInView::FieldOfViewFor(float aspect) const {
    if (!(aspect > 0) || aspect >= referenceAspect) return fieldOfView;
    // The same horizontal half-angle as at the reference aspect.
    float halfWidth = std::tan(fieldOfView * 0.5f * bl::mathf::deg2Rad) * referenceAspect;
    // With the defaults, a 9:16 screen gives 0.414 * 1.778 / 0.5625 = 1.309, about 105 degrees.
    // Much narrower screens reach the cap and lose some width.
    float v = 2 * std::atan(halfWidth / aspect) * bl::mathf::rad2Deg;
    return std::fmin(v, maxFieldOfView);
}

void KeepWidthInView::lateUpdate() {
    auto* camera = gameObject().getComponent<bl::Camera>();
    if (!camera) return;
    bl::Vector2 screen = engine().ui().screenSize();
    // A screen of no height passes 0, which yields the plain `fieldOfView`.
    camera->fieldOfView = FieldOfViewFor(screen.y > 0 ? screen.x / screen.y : 0);
}

}  // namespace game
