#pragma once

#include "engine/core/signal.h"
#include "engine/ui/selectable.h"

namespace bl {

// A value between `minValue` and `maxValue`, dragged left to right (or bottom to top).
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, BottomToTop };
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); listeners hear a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  private:
    float constrain(float v) const;
    void dragTo(const PointerEvent& e);
    float value_ = 0;
};

}  // namespace bl
