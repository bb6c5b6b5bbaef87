#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace bl {

// A rectangle on the canvas, in canvas units (the reference canvas is 1280x720), origin at the
// top left, y down. Anchors are fractions of the parent rectangle ((0, 0) its top left, (1, 1)
// its bottom right); with both anchors at one point the rectangle has `size` and sits with its
// `pivot` at `position` from that point. With anchors apart, the rectangle stretches between
// them, grown by `size` (negative shrinks), and moved by `position`.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};

    // Fixed size at an anchor point of the parent.
    void place(Vector2 anchor, Vector2 pos, Vector2 sz) {
        anchorMin = anchorMax = pivot = anchor;
        position = pos;
        size = sz;
    }
    // Fill the parent, inset by `margin` on every side.
    void stretch(float margin = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        position = {0, 0};
        size = {-2 * margin, -2 * margin};
    }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

}  // namespace bl
