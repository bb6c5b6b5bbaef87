#pragma once

namespace bl {
struct Collision;
}

namespace bl::carphysics {

class CarAerodynamics;
class CarAxle;
class CarCamera;
class CarController;

// The points inside the package where the game adds its own work: air time, landing, the
// upside-down flag, collision damage, camera shake and the driving camera's framing. The game
// installs one set for its scene (CarPhysics::setHooks); every default does nothing. Each hook
// runs inside the package's own processing of the named component, after the package's own
// work for that moment unless said otherwise.
class CarHooks {
  public:
    virtual ~CarHooks() = default;

    // Air time: each frame, for each axle of every car, after the axle has read its inputs and
    // its wheels' ground contact.
    virtual void axleUpdated(CarController& /*car*/, const CarAxle& /*axle*/) {}

    // Landing: each physics step, after the aerodynamics' own forces; `grounded` when any wheel
    // touches the ground. The package has already set isGrounded, inAir and groundHit.
    virtual void aerodynamicsStepped(CarAerodynamics& /*aero*/, bool /*grounded*/) {}

    // Upside-down: each physics step the righting check runs (in the air, slower than 5 km/h,
    // not kinematic), with whether the car lies on its side or roof (roll between 60 and 300
    // degrees). It runs before the package rights the car.
    virtual void upsideDownChecked(CarController& /*car*/, bool /*upsideDown*/) {}

    // Collision damage: on every collision of a car, after the package's own damage, sparks and
    // sound for it.
    virtual void collided(CarController& /*car*/, const Collision& /*collision*/) {}

    // Camera shake: on a collision with contacts at 5 m/s or more, before the package's contact
    // sparks; return false to have no sparks.
    virtual bool sparking(CarController& /*car*/, const Collision& /*collision*/) { return true; }

    // Camera framing: each frame while the driving camera has a car to follow, after it has
    // read its target and before it moves; change its field of view, distance, height, pitch.
    virtual void cameraFraming(CarCamera& /*camera*/) {}

    // The driving camera has no car to follow: the car to follow instead, or null.
    virtual CarController* cameraFallbackTarget(CarCamera& /*camera*/) { return nullptr; }
};

}  // namespace bl::carphysics
