/*
 * Flips the switch on a click and notifies only when the state changes.
 */
#include "engine/ui/toggle.h"

namespace bl {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(isOn_);
}

void Toggle::onPointerClick(const PointerEvent&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace bl
