#pragma once

#include "engine/core/component.h"

namespace game {

class BoatController;

// The boat HUD's speedometer needle: from minRotation at rest to maxRotation at top speed.
class SpeedometerScript : public bl::Component {
  public:
    float minRotation = 45;        // degrees
    float maxRotation = -225;      // degrees
    bl::Ref<BoatController> boat;  // absent: the boat being sailed

    void fixedUpdate() override;
};

}  // namespace game
