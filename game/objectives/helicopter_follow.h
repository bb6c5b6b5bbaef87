#pragma once

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

// The police escort helicopter: it flies behind and above its target (a point riding on the
// getaway car), swaying from side to side, and turns to look at it. Without a target it says
// so each frame and stays where it is.
class HelicopterFollow : public bl::Component {
  public:
    bl::Ref<bl::GameObject> target;
    float followHeight = 1;     // metres above the target
    float followDistance = 10;  // metres behind it (negative: ahead)
    float moveSpeed = 10;       // fraction per second of the way to the damped point
    float turnSpeed = 3;
    float followLag = 0.04f;  // smoothing time, seconds
    float lateralAmplitude = 5;
    float lateralSpeed = 2;
    float rotationLag = 0.2f;  // fraction per frame

    void start() override;
    void update() override;

  private:
    bl::Vector3 velocity_;
    float lateralTimer_ = 0;
    bl::Quaternion laggedRotation_ = bl::Quaternion::identity();
};

}  // namespace game
