#pragma once

#include "engine/core/component.h"

namespace game {

// Turns its object slowly about the vertical axis: a vehicle on show in the garage.
class Turntable : public bl::Component {
  public:
    float degreesPerSecond = 18;
    void update() override;
};

}  // namespace game
