#pragma once

#include "engine/core/component.h"

namespace game {

// On a camera: keeps at least as much width in view on a narrow screen (a phone held upright)
// as on a wide one, by opening the vertical field of view, so a vehicle on show is not cut
// off at the sides. At `referenceAspect` or wider the camera keeps `fieldOfView`.
class KeepWidthInView : public bl::Component {
  public:
    float fieldOfView = 45;  // vertical, degrees, on a wide screen
    float referenceAspect = 16.0f / 9.0f;
    float maxFieldOfView = 110;

    void lateUpdate() override;
    // The vertical field of view for a screen `aspect` wide to one tall.
    float FieldOfViewFor(float aspect) const;
};

}  // namespace game
