#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bl::motorbike {

class BikeController;

// The motorbike's camera-and-HUD script: the speedometer, and the game's fuel, health, jump
// and reset fields.
class BikeCameraHud : public Component {
  public:
    Ref<BikeController> bike;
    int BikeSpeed = 0;  // the bike's speed with the fraction cut off, each frame
    float currentFuel = 100;
    float fuelConsumptionRate = 0.05f;
    Ref<Image> fuelBarImage;
    Ref<Image> healthBarImage;
    Ref<GameObject> refuelPanel;
    Ref<GameObject> BikeHealthPanel;
    bool refuelPanelShown = false;
    Ref<GameObject> JumpBtn;
    Ref<GameObject> BikeResetBtn;
    Ref<Text> JumpText;
    float restTime = 0;
    Ref<Text> speedText;

    void update() override;
};

}  // namespace bl::motorbike
