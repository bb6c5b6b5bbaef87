#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace bl::motorbike {
class BikeCameraHud;
class BikeController;
}  // namespace bl::motorbike
namespace game {
class AdsManager;
}

namespace game {

// The motorbike's nitro button. A press spends one saved "NOS" charge (the car's charges) and,
// for `nosDuration` seconds, holds the throttle open, lights the exhaust flame and multiplies
// the bike's speed by a factor that is larger the slower it goes; the gauge empties and fills
// again meanwhile. With no charge left a press gives four for an interstitial instead, and the
// boost waits for the next press. Starting it sets the saved "RampCar" count to 2.
class BikeNosController : public bl::Component {
  public:
    // The nitro script that woke last; absent once it is gone.
    static bl::Ref<BikeNosController> insctance;

    bl::Ref<bl::Button> NosButton;
    // The exhaust flame, moved onto the bike it boosts; may be absent.
    bl::Ref<bl::GameObject> NosParticle;
    bl::Ref<bl::Image> NosFillImage;  // the gauge; may be absent
    float nosDuration = 4;            // seconds of boost
    bool NosPressing = false;
    // The advertising facade, found at start when the scene leaves it unset; may be absent.
    bl::Ref<AdsManager> maxSdkHandler;
    // The HUD script of the bike, which carries the speed and the bike ridden.
    bl::Ref<bl::motorbike::BikeCameraHud> bikeHud;

    static constexpr int kFreeCharges = 4;
    // The gauge falls to kGaugeLow over kGaugeFall s, holds kGaugeHold s, then refills over
    // kGaugeRise s.
    static constexpr float kGaugeLow = 0.05f;
    static constexpr float kGaugeFall = 3;
    static constexpr float kGaugeHold = 1;
    static constexpr float kGaugeRise = 1;

    // The boost factor at `bikeSpeed` km/h: 1.8 below 10 down to 1.1 from 80 on.
    static float boostFactor(int bikeSpeed);
    // The gauge's fill `t` seconds into its animation.
    static float gaugeFill(float t);

    // The button's press.
    void ClickNosOneTime();
    // Four free charges, the labels refreshed and the button usable.
    void GiveReward();
    // The HUD's count: the charges, or "AD" when a press would ask for an advertisement.
    void UpdateNosUI();
    // The boost ends: button back, flame off, throttle released.
    void NosInteract();
    void BikeSpeedOnNos();
    void NosFunctionallity();

    void awake() override;
    void start() override;
    void update() override;

  private:
    float gaugeTime_ = -1;  // seconds into the gauge animation; negative when it stands full
    // The bike whose throttle the boost holds open, released at the end even when the rider
    // has changed bikes since.
    bl::Ref<bl::motorbike::BikeController> boosted_;
};

}  // namespace game
