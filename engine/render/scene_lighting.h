#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace bl {

// A scene's sky, ambient light and fog. The first active one in the world is used.
class SceneLighting : public Component {
  public:
    Color sky = Color::hex(0x8fc5ee);
    Color ambient{0.45f, 0.47f, 0.52f, 1};
    bool fog = true;
    Color fogColor = Color::hex(0xb9d4e8);
    float fogStart = 150;  // metres
    float fogEnd = 600;    // metres
};

}  // namespace bl
