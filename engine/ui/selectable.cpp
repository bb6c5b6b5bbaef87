#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace bl {

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (const CanvasGroup* g = o->getComponent<CanvasGroup>()) {
            if (g->isActiveAndEnabled()) {
                if (!g->interactable) return false;
                if (g->ignoreParentGroups) break;
            }
        }
    }
    return true;
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (isInteractable()) ++pressCount_;
}

void Selectable::onPointerUp(const PointerEvent&) {
    if (pressCount_ > 0) --pressCount_;
}

}  // namespace bl
