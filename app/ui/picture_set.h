#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

struct ImDrawList;

namespace bl::app {

// The interface's own pictures, drawn from shapes by name, so the game needs no image files:
// icons ("icon_play", "icon_lock", ...) drawn in the image's colour on a square centred in its
// rectangle, backdrops ("bg_menu", "bg_city", "bg_night", "bg_harbour", "skyline", "rays")
// filling it, and parts of the front end ("pill", "ring", "bar", "field", "spinner", "pointer",
// "prize_wheel") and of the driving controls ("wheel", "stick", "knob").
class PictureSet {
  public:
    struct Look {
        Color color;
        float alpha = 1;  // canvas groups
        float scale = 1;  // pixels per canvas unit
        float turn = 0;   // the image's own turn in degrees (a prize wheel turns with it)
        float time = 0;   // real seconds, for the pictures that move (spinner, rays)
    };

    // Draws `name` in `box`; false, drawing nothing, when the set has no such picture.
    static bool draw(ImDrawList& list, std::string_view name, const Rect& box, const Look& look);
    static bool knows(std::string_view name);
    // True for the pictures that fill their whole rectangle at the look's opacity (backdrops).
    static bool fillsBox(std::string_view name);
    static std::vector<std::string_view> names();

    // The prize wheel's segments, clockwise from the top when it stands at turn 0.
    static constexpr int kWheelSegments = 8;
    static Color wheelSegmentColor(int segment);
};

}  // namespace bl::app
