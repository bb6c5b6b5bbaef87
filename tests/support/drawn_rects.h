#pragma once

#include <optional>
#include <string>

#include "engine/ui/rect_transform.h"

namespace bl {
class GameObject;
class UiSystem;
}  // namespace bl

namespace bl::test {

// The union of the screen rectangles of `o` and its shown children that draw something (a
// count badge standing out of its button's corner included); none when `o` is not shown.
std::optional<Rect> drawnRect(const UiSystem& ui, const GameObject& o);
// Two rectangles share some area (touching edges do not).
bool overlap(const Rect& a, const Rect& b);
// "(x, y WxH)" in whole pixels, for failure messages.
std::string show(const Rect& r);

}  // namespace bl::test
