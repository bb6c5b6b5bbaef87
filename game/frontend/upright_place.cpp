/*
 * Chooses between two placements of one widget by the screen's shape. The built placement is
 * recorded once in start, and lateUpdate writes one of the two every frame, so a rotated screen is
 * followed and other code's changes to these fields are overwritten.
 */
#include "game/frontend/upright_place.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {

void UprightPlace::start() {
    auto* rt = gameObject().getComponent<bl::RectTransform>();
    if (!rt) return;
    builtAnchor_ = rt->anchorMin;
    builtPivot_ = rt->pivot;
    builtPosition_ = rt->position;
    started_ = true;
}

void UprightPlace::lateUpdate() {
    auto* rt = gameObject().getComponent<bl::RectTransform>();
    // Without the recorded placement, the wide branch would write empty values over the built
    // ones.
    if (!rt || !started_) return;
    const bl::Vector2 screen = engine().ui().screenSize();
    if (screen.y > screen.x) {
        rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
        rt->position = position;
    } else {
        rt->anchorMin = rt->anchorMax = builtAnchor_;
        rt->pivot = builtPivot_;
        rt->position = builtPosition_;
    }
}

}  // namespace game
