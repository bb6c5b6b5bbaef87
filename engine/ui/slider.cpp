/*
 * Turns a pointer position into a fraction of the slider's rectangle, then into a value that is
 * constrained, stored and announced if it changed.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace bl {

float Slider::constrain(float v) const {
    // The bounds may be given in reverse order.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    // A stored NaN never equals anything, so each later setValue would notify.
    if (!std::isfinite(v)) v = lo;
    v = mathf::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValue(float v) {
    float c = constrain(v);
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::dragTo(const PointerEvent& e) {
    if (!isInteractable()) return;
    const RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    Rect r = engine().ui().canvasRect(*rt);
    if (direction == Direction::BottomToTop) {
        if (r.height <= 0) return;
        // Canvas y grows downward, so the fraction is measured from the bottom edge: top 100,
        // height 200 and pointer 150 give 150 / 200 = 0.75.
        setNormalizedValue(mathf::clamp01((r.y + r.height - e.position.y) / r.height));
        return;
    }
    if (r.width <= 0) return;
    setNormalizedValue(mathf::clamp01((e.position.x - r.x) / r.width));
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    dragTo(e);
}

void Slider::onDrag(const PointerEvent& e) {
    dragTo(e);
}

}  // namespace bl
