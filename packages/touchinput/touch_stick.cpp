/*
 * Turns one finger's position into two input axis values and a knob position. A press claims the
 * stick for that pointer id, drags with the same id run through follow into feed, and lifting or
 * disabling frees the stick and feeds zero. Other fingers are ignored while it is held.
 */
#include "packages/touchinput/touch_stick.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bl::touchinput {

void TouchStick::onPointerDown(const PointerEvent& e) {
    if (pointer_ >= 0 || !isInteractable()) return;
    Selectable::onPointerDown(e);
    pointer_ = e.pointerId;
    // The rest position is read before follow first moves the knob, because later placements are
    // all measured from it.
    if (GameObject* k = knob.get()) {
        if (const RectTransform* r = k->getComponent<RectTransform>()) knobRest_ = r->position;
    }
    follow(e.position);
}

void TouchStick::onDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) follow(e.position);
}

void TouchStick::onPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    Selectable::onPointerUp(e);
    pointer_ = -1;
    feed({});
}

void TouchStick::onDisable() {
    if (pointer_ < 0) return;
    pointer_ = -1;
    feed({});
}

void TouchStick::follow(Vector2 canvasPosition) {
    const RectTransform* rect = getComponent<RectTransform>();
    if (!rect) return;
    const Rect area = engine().ui().canvasRect(*rect);
    const float reach = radius > 0 ? radius : area.width * 0.5f;
    if (reach <= 0) return;
    // Canvas y runs down; the stick reads up as positive.
    Vector2 offset = (canvasPosition - area.center()) / reach;
    offset.y = -offset.y;
    const float length = offset.magnitude();
    if (length > 1) offset = offset / length;
    const float m = length > 1 ? 1 : length;
    if (m < deadZone || deadZone >= 1) {
        feed({});
    } else {
        // Rescales so output grows from 0 at the dead zone's edge to 1 at full reach, without a
        // jump. With deadZone 0.1 and m 0.55 the length becomes 0.45 / 0.9 = 0.5.
        feed(offset * ((m - deadZone) / (1 - deadZone) / m));
    }
    // Must come after feed, which puts the knob back at rest on a zero value; this way it still
    // follows the thumb inside the dead zone.
    if (GameObject* k = knob.get()) {
        if (auto* r = k->getComponent<RectTransform>()) {
            r->position = knobRest_ + Vector2{offset.x, -offset.y} * reach;
        }
    }
}

void TouchStick::feed(Vector2 v) {
    value_ = v;
    Input& input = engine().input();
    input.setAxis(horizontalAxis, v.x);
    input.setAxis(verticalAxis, v.y);
    if (v.x == 0 && v.y == 0) {
        if (GameObject* k = knob.get()) {
            if (auto* r = k->getComponent<RectTransform>()) r->position = knobRest_;
        }
    }
}

}  // namespace bl::touchinput
