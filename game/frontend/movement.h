#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

// Moves its object at a constant velocity in world space.
class Movement : public bl::Component {
  public:
    bl::Vector3 movementVector;  // units per second
    void update() override;
};

}  // namespace game
