#pragma once

#include "engine/core/component.h"

namespace bl::carphysics {

class CarController;
class CarPhysics;

// Air on a car: resistance that grows with the square of the speed, downforce that presses it
// onto the road, and the righting of a car left on its side or roof. Each physics step it also
// tells whether the car is on the ground.
class CarAerodynamics : public Component {
  public:
    float airResistance = 0.42f;  // newtons per (m/s)^2
    float downForce = 1.5f;       // newtons per (m/s)^2, on the ground only

    // Any wheel touches the ground; the opposite; the game's own ground probe may rewrite
    // groundHit (the package writes it first each step).
    bool isGrounded = false;
    bool inAir = false;
    bool groundHit = false;

    // A car lying on its side or roof below 5 km/h is put back on its wheels, 3 m higher,
    // after `autoResetTime` seconds.
    bool autoReset = true;
    float autoResetTime = 3;
    float autoResetTimer = 0;

    CarController* car() const;
    void fixedUpdate() override;

    void awake() override;

  private:
    void rightingCheck(float dt);
    Ref<CarController> car_;
    CarPhysics* package_ = nullptr;  // lives as long as the engine
};

}  // namespace bl::carphysics
