#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

// Keeps its starting pitch and roll and turns its yaw by 100 degrees a second (a spinning
// pick-up or sign).
class Rotate : public bl::Component {
  public:
    static constexpr float kDegreesPerSecond = 100;
    void start() override;
    void update() override;

  private:
    bl::Vector3 start_;
    float yaw_ = 0;
};

}  // namespace game
