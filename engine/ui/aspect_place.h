#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace bl {

// A rectangle that stands elsewhere on a screen held upright (taller than wide): on its object
// beside the RectTransform, it moves the rectangle to `position` there (same anchors and size)
// and back to the RectTransform's own position on a screen that lies. Checked every frame, so
// turning the screen moves it at once.
class AspectPlace : public Component {
  public:
    Vector2 position;  // on an upright screen

    void awake() override;
    void update() override;

  private:
    Vector2 lying_;
};

}  // namespace bl
