#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace bl {

// A control the player can use (button, slider, toggle, drop-down, input field).
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;

    // Interactable itself and under every canvas group above it, enabled, and active.
    bool isInteractable() const;
    // A pointer holds it down now (drawn pressed).
    bool isPressed() const { return pressCount_ > 0; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

  private:
    int pressCount_ = 0;
};

}  // namespace bl
