#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace bl {

enum class LightType { Directional, Point };

// The sun (directional, shining along the object's forward) or a lamp.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;  // point lights, metres
    bool shadows = true;
};

}  // namespace bl
