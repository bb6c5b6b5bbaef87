#pragma once

#include "engine/core/component.h"

namespace bl {
class Animator;
}

namespace game {

// Swings a barrier's arm up while its animator's "security" is on and down when it is off,
// by `speed` degrees a second.
class GateArm : public bl::Component {
  public:
    bl::Ref<bl::Animator> gate;
    bl::Ref<bl::GameObject> arm;
    float openAngle = 80;  // degrees up
    float speed = 120;     // degrees a second

    void update() override;
    float angle() const { return angle_; }

  private:
    float angle_ = 0;
};

}  // namespace game
