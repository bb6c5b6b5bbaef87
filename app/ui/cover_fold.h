#pragma once

#include <vector>

#include <imgui.h>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace bl::app {

// A see-through rectangle over the whole screen (the dimmed cover under a panel) blends every
// pixel once more, which a software renderer pays for in full. Over a picture that hides all
// behind it, the same frame comes from tinting what lies under the cover instead: a colour c
// drawn under a cover of colour v and opacity a becomes c (1 - a) + v a, which blending then
// composes exactly as drawing the cover would (to a level of rounding; opacities are kept).
// The cover itself is not drawn. A cover over the world, or over anything that lets the world
// through, is drawn as it is.
class CoverFold {
  public:
    // Watches what is drawn into `list` from now on, on a screen of `screen` pixels.
    CoverFold(ImDrawList& list, Vector2 screen);

    // Before each graphic is drawn, in drawing order: its rectangle in pixels, its colour and
    // its opacity from canvas groups; `fills` when its picture fills that rectangle (a plain
    // rectangle, a backdrop), `plain` when it is a plain rectangle and nothing else. True when
    // it is a cover that is folded: nothing is drawn for it.
    bool fold(const Rect& r, Color color, float alpha, bool fills, bool plain);
    // Tints what lies under each folded cover. The number of covers folded.
    int finish();

  private:
    bool coversScreen(const Rect& r) const;

    struct Cover {
        int under;    // vertices drawn before it
        ImU32 color;  // as the cover would have been drawn
    };
    ImDrawList& list_;
    int first_;
    Vector2 screen_;
    bool seenAny_ = false, hiddenBehind_ = false;
    std::vector<Cover> covers_;
};

}  // namespace bl::app
