#pragma once

#include "engine/core/component.h"

namespace game {

// Turns about its own up axis by `speed` degrees a second (a turnstile, a rotating barrier).
class moveObstacle : public bl::Component {
  public:
    float speed = 5;
    void update() override;
};

}  // namespace game
