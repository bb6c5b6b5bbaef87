#pragma once

#include "packages/carphysics/car_hooks.h"

namespace game {

// The police cars' own work inside the car-physics package: the drag they get on the ground
// and their ground probe in the air, crash damage to the player's car, and the driving
// camera's framing from the car's own distance, height and pitch. Cars without PlayerStats
// (computer drivers, traffic) skip every step that needs it.
class PoliceCarHooks : public bl::carphysics::CarHooks {
  public:
    void aerodynamicsStepped(bl::carphysics::CarAerodynamics& aero, bool grounded) override;
    // Only the player's own car's crashes count: a computer car knocking into something never
    // damages the player's car.
    void collided(bl::carphysics::CarController& car, const bl::Collision& collision) override;
    void cameraFraming(bl::carphysics::CarCamera& camera) override;
    bl::carphysics::CarController* cameraFallbackTarget(bl::carphysics::CarCamera& camera) override;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::PoliceCarHooks;
