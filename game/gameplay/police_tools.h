#pragma once

#include "engine/core/component.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class GameController;

// The police tools of the car and the motorbike and the stunts they make: the car's jump, the
// ramp and the spike strip each drops in front of the vehicle, the siren, the escort
// helicopter, the handling switch, and cash for time in the air. Jumps and ramps spend saved
// charges ("JumpCar", "RampCar", "JumpBike", "RampBike"); a press with none left grants four
// and shows an interstitial instead. One per gameplay scene, beside the gameplay controller.
class PoliceTools : public bl::Component {
  public:
    // The tools of the scene that started last; absent once it is gone.
    static bl::Ref<PoliceTools> instance;

    bl::Ref<GameController> game;
    bl::Ref<bl::Button> JumpBtn;
    bl::Ref<bl::Button> RampBtn;
    bl::Ref<bl::GameObject> NoseBtn;  // the car's nitro button, with its pedal
    bl::Ref<bl::GameObject> BikeRampBtn;
    bl::Ref<bl::GameObject> BikeNosBtn;
    bl::Template PoliceCarRamp;
    bl::Template PoliceSpikeStrip;
    // From a spike-strip press until the strip has lain 2 s: the driving camera frames it.
    bool IsPressingSpike = false;
    bl::Ref<bl::GameObject> Helicopter;  // the escort, with its HelicopterFollow
    bl::Ref<bl::Text> HandlingText;      // the handling button's caption: "GRIP" or "DRIFT"
    bl::Ref<bl::Text> AirTimeTxt;
    bl::Ref<bl::GameObject> AirTimeTxtOBj;
    float airTimeStart = 0;
    float airTimeDuration = 0;
    float minAirTimeThreshold = 0.3f;  // seconds
    bool isCalculatingAirTime = false;
    bool GiveAirTimeCash = false;
    // Set and cleared by the car's axles; read by the drift score.
    bool isInAir = false;
    // The car lies on its roof: no air time starts.
    bool VehicleUpsideDown = false;

    static constexpr float kJumpImpulse = 12000;  // newton-seconds, straight up
    static constexpr int kGrantedCharges = 4;
    static constexpr float kJumpLock = 2;
    static constexpr float kRampLock = 4;
    static constexpr float kCarDropSeconds = 15;
    static constexpr float kBikeStripSeconds = 10;
    static constexpr float kStripDial = 0.05f;

    void start() override;

    // Buttons.
    void CarJump();
    void RamInstantiate();
    void SpikeStripInstantiate();
    void SirenOnOff();
    void HelicopterController();
    // The escort button: calls the helicopter, or sends it away when it flies.
    void EscortButton();
    // 0 grip (handling preset 3), 1 drift (preset 1); saved under "DriftSet".
    void SetBehaviorType(int CONTROL);
    // The handling button: grip and drift in turn.
    void ToggleBehaviorType();

    // Grants of four charges.
    void GiveReward();
    void GiveRewardRamp();
    void GiveRewardRampBike();
    void GiveRewardJump();

    // The car's axles at take-off, every airborne frame, and at landing.
    void StartAirTimeCalculation();
    void UpdateAirTime();
    void StopAirTimeCalculation();

    void HelicopterAfterAdd();
    void HelicopterFalse();

    void JumpInteractable();
    void RampBtnInteractable();
    void BikeRampBtnInterac();

  private:
    void interstitial2();
    void dropStrip();
    void stripDown();
    float bikeCameraDistance_ = 0;
};

}  // namespace game
