#pragma once

#include "engine/math/vector2.h"

namespace bl {

struct PointerEvent {
    int pointerId = 0;  // 0 the mouse or first finger; scripted presses use their own ids
    Vector2 position;   // canvas units
    Vector2 delta;      // canvas units moved since the last event
};

// Receives touches on a widget: components that are on-screen controls (pedals, sticks)
// implement it beside Component. Events go to the first handler on the touched object or
// its ancestors.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    // Released over the object it was pressed on.
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace bl
