#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace bl {

// The root of a user interface: its children with rectangles are laid out on a reference canvas
// scaled to the screen (matching width and height half each, or with `expand` the shorter side,
// so the whole reference canvas stays in view at any aspect, a landscape menu on a portrait
// screen included). Higher `sortingOrder` draws on top.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    Vector2 referenceSize{1280, 720};
    bool expand = false;
    // Units at the top of the screen kept clear (for what is drawn over the canvas there, a
    // banner): children hanging from the canvas's top edge move down by this, those anchored
    // nearer its middle less, those at or below the middle not at all.
    float topInset = 0;
};

}  // namespace bl
