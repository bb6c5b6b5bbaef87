#pragma once

#include "app/ui/ui_fonts.h"
#include "engine/ui/rect_transform.h"

struct ImDrawList;

namespace bl::minimap {
class MinimapView;
}

namespace bl::app {

// Draws a minimap view into its widget's rectangle: the ground from above (roads, pavements,
// parks, buildings, water, the helipad), the route as a bright line, the icons (pinned ones
// held on the rim when they lie beyond it), the player's arrow and a north mark.
class MinimapPainter {
  public:
    explicit MinimapPainter(const UiFonts& fonts) : fonts_(fonts) {}

    // `scale` is pixels per canvas unit and `alpha` the widget's fade.
    void paint(ImDrawList& list, const minimap::MinimapView& view, const Rect& box, float scale,
               float alpha) const;

  private:
    const UiFonts& fonts_;
};

}  // namespace bl::app
