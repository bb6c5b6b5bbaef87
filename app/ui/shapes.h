#pragma once

#include <vector>

#include <imgui.h>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace bl::app {

// The drawing steps the interface's pictures share: colours, rectangles and filled fans.
class Shapes {
  public:
    static ImU32 col(Color c, float alpha = 1);
    static Color lighten(Color c, float k);
    static Color darken(Color c, float k);
    static ImVec2 lo(const Rect& r) { return {r.x, r.y}; }
    static ImVec2 hi(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
    static Rect inset(const Rect& r, float d);
    static Rect moved(const Rect& r, float dx, float dy);
    // A filled rounded rectangle shaded from `top` to `bottom`.
    static void gradientRect(ImDrawList& l, const Rect& r, float radius, Color top, Color bottom,
                             float alpha);
    // Triangles fanned from `centre` through `rim` (closed when `closed`), without edge
    // blending, so adjacent triangles meet without seams. Any outline that every ray from the
    // centre crosses once (a star, a shield) fills correctly.
    static void fan(ImDrawList& l, ImVec2 centre, const std::vector<ImVec2>& rim, ImU32 color,
                    bool closed);
};

}  // namespace bl::app
