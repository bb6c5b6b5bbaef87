#pragma once

#include <memory>

#include "engine/core/component.h"

namespace bl {
class Image;
class Text;
}  // namespace bl

namespace bl::motorbike {

class BikeController;
class BikeHudHooks;

// The bike's camera-and-HUD script: each frame it reads the ridden bike's speed into BikeSpeed
// and the speedometer, then hands over to the game's hooks, which own the fuel, jump and reset
// fields below (the package only carries them). The jump and reset buttons call jump() and
// resetBike().
class BikeCameraHud : public Component {
  public:
    BikeCameraHud();
    ~BikeCameraHud() override;

    // The bike whose speed is shown; absent: BikeSpeed reads 0.
    Ref<BikeController> bike;
    // The speedometer: the speed in whole km/h, without sign.
    Ref<Text> speedText;

    // The game's fields.
    int BikeSpeed = 0;        // the bike's speed in km/h with the fraction cut off, each frame
    float currentFuel = 100;  // 0..100
    float fuelConsumptionRate = 0;  // per second
    Ref<Image> fuelBarImage;
    Ref<Image> healthBarImage;
    Ref<GameObject> refuelPanel;
    Ref<GameObject> BikeHealthPanel;
    bool refuelPanelShown = false;
    Ref<GameObject> JumpBtn;
    Ref<GameObject> BikeResetBtn;
    Ref<Text> JumpText;
    float restTime = 0;  // seconds of cooldown

    // Where the game adds its behaviour (optional).
    std::shared_ptr<BikeHudHooks> hooks;

    // Button handlers.
    void jump();
    void resetBike();

    void update() override;
};

}  // namespace bl::motorbike
