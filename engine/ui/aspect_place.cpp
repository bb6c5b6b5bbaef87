/*
 * Switches the rectangle between two positions by screen shape. awake saves the lying one before
 * update can overwrite it; a square screen counts as lying.
 */
#include "engine/ui/aspect_place.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bl {

void AspectPlace::awake() {
    if (const auto* rt = getComponent<RectTransform>()) lying_ = rt->position;
}

void AspectPlace::update() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    const Vector2 screen = engine().ui().screenSize();
    rt->position = screen.y > screen.x ? position : lying_;
}

}  // namespace bl
