#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace bl {

// Something drawn on a canvas. `raycastTarget` makes it catch touches.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace bl
