#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace game {

// Turns the object it sits on about the vertical axis by horizontal swipes (a finger, or the
// mouse dragged with its primary button) that begin off the interface, easing to the swiped
// heading.
class VehicleRotator : public bl::Component {
  public:
    float rotationSpeed = 1;
    float smoothTime = 0.1f;   // seconds
    float swipeThreshold = 1;  // pixels a frame's movement must exceed to turn
    float targetRotation = 0;  // yaw in degrees
    float currentRotationVelocity = 0;

    void start() override;
    void update() override;

    // Critically damped easing of `current` to `target` degrees the shorter way round.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime);

  private:
    bool dragging_ = false;
    bool swiping_ = false;
    bl::Vector2 last_;
};

}  // namespace game
