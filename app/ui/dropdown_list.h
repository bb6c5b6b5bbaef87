#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace bl {
class Dropdown;
class Engine;
class UiSystem;
}  // namespace bl

namespace bl::app {

// The open list of a drop-down, which the platform draws under the control (above it when the
// screen ends below): one row per option, as tall as the control.
class DropdownList {
  public:
    // The screen rectangles of an expanded drop-down's options, first to last.
    static std::vector<Rect> optionRects(const UiSystem& ui, const Dropdown& dropdown);
    // A press at a screen point while a list is open picks the option under it, or closes the
    // list when it misses. True when a list was open: the press is then used up.
    static bool press(Engine& engine, Vector2 screen);
};

}  // namespace bl::app
