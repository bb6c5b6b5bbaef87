#pragma once

namespace bl::carphysics {

// The driver's controls: throttle, brake, handbrake and nitro run 0..1, steer -1 (left) to 1.
enum class CarInput { Throttle, Brake, Handbrake, Nitro, Steer };

// One set of driving inputs.
struct CarInputs {
    float throttle = 0;
    float brake = 0;
    float handbrake = 0;
    float nitro = 0;
    float steer = 0;
};

}  // namespace bl::carphysics
