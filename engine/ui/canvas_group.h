#pragma once

#include "engine/core/component.h"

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

}  // namespace bl
