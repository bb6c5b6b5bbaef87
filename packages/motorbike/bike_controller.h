#pragma once

#include "engine/core/component.h"

namespace bl {
class Rigidbody;
}

namespace bl::motorbike {

// Rides a motorbike: throttle and brake on "Vertical", steering on "Horizontal" while it takes
// the rider's input; it leans into turns and stays upright.
class BikeController : public Component {
  public:
    // Takes the rider's input.
    bool activeControl = false;
    // Full throttle whatever the input (the nitro).
    bool forwardAcceleration = false;
    float maxSpeed = 150;         // km/h
    float acceleration = 6;       // m/s^2 at full throttle
    float brakeDeceleration = 9;  // m/s^2
    float turnRate = 80;          // degrees per second at full lock
    Ref<GameObject> riderBone;

    // km/h along the bike's heading, negative backwards.
    float speed() const;
    // Scales the velocity by `factor` now; after `seconds` the bike returns to the speed it
    // had when the boost began, in its direction then.
    void multiplySpeed(float factor, float seconds);
    Rigidbody* body() const;
    // Degrees, positive leaning right.
    float lean() const { return lean_; }

    void awake() override;
    void fixedUpdate() override;

  private:
    Ref<Rigidbody> body_;
    float lean_ = 0;
};

}  // namespace bl::motorbike
