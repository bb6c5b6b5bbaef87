#include "packages/touchinput/touch_stick.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"

namespace bl::touchinput {

void TouchStick::onPointerDown(const PointerEvent&) {
    offset_ = {};
    feed();
}

void TouchStick::onDrag(const PointerEvent& e) {
    offset_ += e.delta;
    feed();
}

void TouchStick::onPointerUp(const PointerEvent&) {
    offset_ = {};
    feed();
}

void TouchStick::onDisable() {
    offset_ = {};
    feed();
}

void TouchStick::feed() {
    Input& in = engine().input();
    in.setAxis(horizontalAxis, mathf::clamp(offset_.x / range, -1, 1));
    // Canvas y grows downward; pushing up is forward.
    in.setAxis(verticalAxis, mathf::clamp(-offset_.y / range, -1, 1));
}

}  // namespace bl::touchinput
