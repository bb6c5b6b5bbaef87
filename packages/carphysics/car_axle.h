#pragma once

#include "engine/core/ref.h"
#include "packages/carphysics/car_wheel.h"

namespace bl::carphysics {

// A pair of wheels side by side, front or rear, and what drives them.
class CarAxle {
  public:
    Ref<CarWheel> leftWheel;
    Ref<CarWheel> rightWheel;
    bool isFront = false;
    bool isPower = false;  // the engine drives it
    bool isSteering = false;
    bool isHandbrake = false;  // the handbrake locks it

    // What the axle read this frame.
    float steerInput = 0;
    float throttleInput = 0;
    bool leftGrounded = false;
    bool rightGrounded = false;

    // Both wheels exist, are enabled and are off the ground.
    bool bothWheelsInAir() const {
        const CarWheel* l = leftWheel.get();
        const CarWheel* r = rightWheel.get();
        return l && r && l->enabled() && r->enabled() && !leftGrounded && !rightGrounded;
    }
};

}  // namespace bl::carphysics
