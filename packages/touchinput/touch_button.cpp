#include "packages/touchinput/touch_button.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace bl::touchinput {

void TouchButton::onPointerDown(const PointerEvent&) {
    hold(true);
}

void TouchButton::onPointerUp(const PointerEvent&) {
    hold(false);
}

void TouchButton::onDisable() {
    if (pressing_) hold(false);
}

void TouchButton::hold(bool down) {
    pressing_ = down;
    if (!button.empty()) engine().input().setButton(button, down);
}

}  // namespace bl::touchinput
