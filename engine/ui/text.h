#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace bl {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// A label. Rich-text tags (<b>, <color=#rrggbb>) are kept in `text` and drawn by the platform.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 28;  // canvas units
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
};

}  // namespace bl
