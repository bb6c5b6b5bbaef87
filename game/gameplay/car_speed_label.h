#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

// The car HUD's speedometer: the player's car's speed in whole km/h, either way.
class CarSpeedLabel : public bl::Component {
  public:
    bl::Ref<bl::Text> label;

    void update() override;
};

}  // namespace game
