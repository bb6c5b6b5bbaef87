/*
 * Lets a click reach the listeners only while the button is interactable.
 */
#include "engine/ui/button.h"

namespace bl {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

}  // namespace bl
