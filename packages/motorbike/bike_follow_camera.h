#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace bl::motorbike {

class BikeController;

// The riding camera rig: follows a motorbike from behind and above, looking at its rider, and
// rolls a little with the bike's lean. It swings round behind the bike smoothly and pulls in
// rather than sink into a wall. It moves its own object (the camera that renders sits on it or
// on a child).
class BikeFollowCamera : public Component {
  public:
    // The bike to follow (its BikeController is on it or above it).
    Ref<GameObject> target;
    // What the camera looks at: the rider's seat or pelvis; absent, a point above the bike.
    Ref<GameObject> rider;
    float distance = 5;  // metres behind
    float height = 2;    // metres above the bike's origin
    // Fraction of the bike's lean the view rolls with.
    float leanFollow = 0.25f;
    // How quickly the rig swings round behind the bike (per second).
    float followRate = 5;
    // How quickly it moves to where it should be (per second).
    float positionRate = 10;

    // The bike followed in the last frame, or null.
    BikeController* following() const { return following_.get(); }

    void onEnable() override;
    void lateUpdate() override;

  private:
    Ref<BikeController> following_;
    float yaw_ = 0;   // radians
    float roll_ = 0;  // degrees
    Vector3 offset_;  // metres from the bike to the rig, smoothed
    bool placed_ = false;
};

}  // namespace bl::motorbike
