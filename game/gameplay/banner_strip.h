#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace bl {
class Canvas;
}

namespace game {

// Keeps the HUD's canvases clear of the banner at the top of the screen where the screen is too
// narrow for the HUD's top corners to stand beside it (a phone held upright, a 4:3 tablet):
// there every canvas listed is laid out below the banner's strip. On a wide screen the corners
// stand either side of the banner and the canvases keep the whole screen.
class BannerStrip : public bl::Component {
  public:
    // The banner is 320 x 50 units at the top centre: the HUD's top rows (the cash box on the
    // left, the phone, reset and pause buttons on the right) clear it from this width up.
    static constexpr float kWidest = 1200;  // canvas units
    static constexpr float kStrip = 60;     // units kept clear: the banner and a margin

    std::vector<bl::Ref<bl::Canvas>> canvases;

    // The inset for a canvas `units` wide.
    static float insetFor(bl::Vector2 units) { return units.x < kWidest ? kStrip : 0; }

    void update() override;
};

}  // namespace game
