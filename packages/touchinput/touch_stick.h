#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace bl::touchinput {

// An on-screen stick: dragging from its centre feeds two input axes, -1..1.
class TouchStick : public Component, public PointerHandler {
  public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float range = 90;  // canvas units of drag for a full push

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

  private:
    void feed();
    Vector2 offset_;
};

}  // namespace bl::touchinput
