#pragma once

#include <unordered_set>

#include "packages/carphysics/car_hooks.h"

namespace game {

// The police cars' own work inside the car-physics package: air time measured from the
// player's car's axles, the upside-down flag, the drag they get on the ground and their ground
// probe in the air, a camera shake on landing and on hard knocks, crash damage to the player's
// car, and the driving camera's framing (wide while the nitro burns, low and back while a spike
// strip goes down, else the car's own distance, height and pitch). Cars without PlayerStats
// (computer drivers, traffic) skip every step that needs it.
class PoliceCarHooks : public bl::carphysics::CarHooks {
  public:
    // Knocks above this relative speed (m/s) shake the camera.
    static constexpr float kShakeImpact = 50;
    static constexpr float kNitroFieldOfView = 85;

    void axleUpdated(bl::carphysics::CarController& car,
                     const bl::carphysics::CarAxle& axle) override;
    void aerodynamicsStepped(bl::carphysics::CarAerodynamics& aero, bool grounded) override;
    void upsideDownChecked(bl::carphysics::CarController& car, bool upsideDown) override;
    // Only the player's own car's crashes count: a computer car knocking into something never
    // damages the player's car.
    void collided(bl::carphysics::CarController& car, const bl::Collision& collision) override;
    bool sparking(bl::carphysics::CarController& car, const bl::Collision& collision) override;
    void cameraFraming(bl::carphysics::CarCamera& camera) override;
    bl::carphysics::CarController* cameraFallbackTarget(bl::carphysics::CarCamera& camera) override;

  private:
    // Cars that have had an airborne step with camShake on since they last touched down.
    std::unordered_set<const void*> landingArmed_;
};

}  // namespace game
