/*
 * Decides whether a control accepts input and counts the presses holding it.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace bl {

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    bool open = true;
    // The assignment also ends the walk at the first locked group.
    forEachCanvasGroup(gameObject(), [&](const CanvasGroup& g) { return open = g.interactable; });
    return open;
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (isInteractable()) ++pressCount_;
}

// Not tied to isInteractable, so a control locked while held still lets go.
void Selectable::onPointerUp(const PointerEvent&) {
    if (pressCount_ > 0) --pressCount_;
}

}  // namespace bl
