#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace bl::hudnav {

// A target marked on the HUD (a fleeing car, a mission spot): where it shows on the screen of
// the player's camera and how far it is from the player.
class HudNavigationElement : public Component {
  public:
    // Screen pixels (origin top-left) and the depth in front of the camera (negative behind);
    // false without a navigation system or camera.
    bool screenPosition(Vector3* out) const;
    // In front of the camera and inside its screen.
    bool isOnScreen() const;
    // Metres from the player's position; negative without one.
    float distance() const;
};

}  // namespace bl::hudnav
