#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

// A staged shot's camera move: each time its object is shown it glides from `from` to `to`
// (world positions) over `seconds` of game time, easing in and out, always looking at `focus`.
// The shot is framed for a 16:9 screen: on a narrower one (a phone held upright, a 4:3 tablet)
// the camera's vertical field of view widens so the set's width stays in the picture (at most
// `kWidestFieldOfView`).
class CameraDolly : public bl::Component {
  public:
    bl::Vector3 from;
    bl::Vector3 to;
    bl::Vector3 focus;
    float seconds = 7;
    static constexpr float kFramedAspect = 16.0f / 9;
    static constexpr float kWidestFieldOfView = 100;  // degrees, vertical

    // The vertical field of view (degrees) that shows on a screen of `aspect` (width over
    // height) what `fieldOfView` shows at 16:9.
    static float fieldOfViewFor(float fieldOfView, float aspect);

    void onEnable() override;
    void update() override;

  private:
    void place();
    float elapsed_ = 0;
    float framedFieldOfView_ = -1;  // the camera's own, taken when first shown
};

}  // namespace game
