#pragma once

#include <string>

#include "engine/math/vector2.h"
#include "engine/ui/selectable.h"

namespace bl::touchinput {

// An on-screen thumb stick: a finger pressed inside its rectangle and dragged moves the knob,
// and the stick feeds its offset from the centre to two named input axes (-1..1, up positive).
// It springs back to 0 when the finger lifts, or when the stick is hidden or disabled. The
// keyboard keeps feeding the same axes, so the stick adds to it.
class TouchStick : public Selectable {
  public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Canvas units from the centre to full deflection; 0 uses half the rectangle's width.
    float radius = 0;
    // Fraction of the radius that reads as 0, so a resting thumb does not creep.
    float deadZone = 0.1f;
    // Optional: the knob drawn under the thumb, moved within the stick's rectangle.
    Ref<GameObject> knob;

    // The stick's value now: x right, y up, each -1..1, length at most 1.
    Vector2 value() const { return value_; }
    bool isPressing() const { return pointer_ >= 0; }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;

  private:
    void follow(Vector2 canvasPosition);
    void feed(Vector2 value);

    Vector2 value_;
    Vector2 knobRest_;
    int pointer_ = -1;  // the finger that holds the stick, -1 none
};

}  // namespace bl::touchinput
