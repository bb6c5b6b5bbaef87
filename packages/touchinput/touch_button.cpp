/*
 * Turns pointer presses on a widget into the held state of a named input button. The base class
 * handles each event first and decides whether the widget counts as pressed; pressing_ remembers
 * the last state passed to hold, so repeated events change nothing.
 */
#include "packages/touchinput/touch_button.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace bl::touchinput {

void TouchButton::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isPressed() && !pressing_) hold(true);
}

void TouchButton::onPointerUp(const PointerEvent& e) {
    Selectable::onPointerUp(e);
    if (!isPressed() && pressing_) hold(false);
}

void TouchButton::onDisable() {
    if (pressing_) hold(false);
}

void TouchButton::hold(bool down) {
    pressing_ = down;
    if (button.empty()) {
        if (down) logWarning("touch button '", gameObject().name(), "' names no input button");
        return;
    }
    engine().input().setButton(button, down);
}

}  // namespace bl::touchinput
