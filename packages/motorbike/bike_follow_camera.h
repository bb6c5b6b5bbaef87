#pragma once

#include "engine/core/component.h"

namespace bl::motorbike {

// The motorbike's chase camera: behind and above its target, looking at the rider.
class BikeFollowCamera : public Component {
  public:
    Ref<GameObject> target;
    Ref<GameObject> rider;
    float distance = 4.5f;  // metres behind
    float height = 1.8f;    // metres above

    void lateUpdate() override;
};

}  // namespace bl::motorbike
