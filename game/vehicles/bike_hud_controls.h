#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace bl::motorbike {
class BikeCameraHud;
}

namespace game {

// The game's part of the motorbike's camera-and-HUD script, on the same object: the fuel tank,
// the jump, reset and siren buttons. It installs itself as the HUD script's hooks when it wakes.
//
// Fuel burns each frame while the player rides (down to `fuelConsumptionRate` 0.1 a second
// once the bike has gone slower than 10 km/h); a dry tank raises the refuel panel once and
// freezes the game until it is filled. Jump and reset spend one saved "JumpBike" charge each:
// the jump pushes the bike up and ahead, the reset stands it upright and lifts it. Either push
// needs the 2-s cooldown (`restTime`) to have run out; a press within it still spends the
// charge. Both buttons rest for 2 s after a push. With no charge left a press grants four for
// an interstitial.
class BikeHudControls : public bl::Component {
  public:
    // The camera whose forward the jump pushes along (flat on the ground); absent: the bike's.
    bl::Ref<bl::Camera> camera;

    // Changes of velocity (m/s) the jump and reset give: a hop of about 2.5 m, and ahead.
    static constexpr float kPushUp = 7;
    static constexpr float kPushAhead = 4;
    static constexpr float kCooldown = 2;
    static constexpr float kSlowBurn = 0.1f;  // fuel a second below 10 km/h
    static constexpr int kSlowBelow = 10;     // km/h

    // The HUD's buttons.
    void jump();
    void resetBike();
    void siren();
    // Both buttons usable again.
    void TurnOnBtn();

    void awake() override;

  private:
    class Hooks;
    friend class Hooks;
    void frame(bl::motorbike::BikeCameraHud& hud);
    // Spends a charge and, out of the cooldown, pushes; true when a charge was there.
    bool spendCharge(bl::motorbike::BikeCameraHud& hud, bool ahead);
    void setButtons(bl::motorbike::BikeCameraHud& hud, bool interactable);
    bl::motorbike::BikeCameraHud* hud() const;
};

}  // namespace game
