#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace bl {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture or a plain coloured rectangle, optionally filled part way (gauges, dials).
class Image : public Graphic {
  public:
    std::string sprite;  // picture name; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace bl
