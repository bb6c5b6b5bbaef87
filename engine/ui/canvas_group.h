#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace bl {

// Fades and locks a whole panel. Alpha multiplies down the tree; a group that is not
// interactable makes every control below it non-interactable; one that does not block
// raycasts lets touches through to what is behind.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Calls `visit(group)` for each active group on the object and its ancestors, nearest first,
// up to and including one that ignores its parents' groups; `visit` returns false to stop.
template <class Visit>
void forEachCanvasGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->getComponent<CanvasGroup>();
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!visit(*g) || g->ignoreParentGroups) return;
    }
}

}  // namespace bl
