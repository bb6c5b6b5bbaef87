#pragma once

#include "engine/core/component.h"

namespace bl::character {

// The on-foot camera: behind and above its target, orbiting by "Mouse X"/"Mouse Y" while the
// right mouse button is held.
class ThirdPersonCamera : public Component {
  public:
    Ref<GameObject> target;
    float distance = 5;  // metres behind
    float height = 2;    // metres above

    void lateUpdate() override;

  private:
    float yaw_ = 0;
    float pitch_ = 12;
};

}  // namespace bl::character
