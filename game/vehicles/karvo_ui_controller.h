#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"

namespace game {

// One pedal of the car HUD (throttle, brake or nitro): a finger press becomes an analogue
// `input` (0..1) that rises and falls at set rates, which the car-physics package reads.
//
// The nitro button spends one saved "NOS" charge a press and holds the nitro (and the throttle
// pedal in `RaceBtn`) down until its gauge has fallen to 0.2; with no charge left a press gives
// two for an interstitial instead. The brake pedal also works the brake lights of the car
// driven, from the pedal or the keyboard.
class Karvo_UIController : public bl::Component, public bl::PointerHandler {
  public:
    // The pedal that woke last; absent once it is gone.
    static bl::Ref<Karvo_UIController> instance;

    bl::Ref<bl::Button> button;  // on the same object, taken when it wakes; may be absent
    float input = 0;
    float sensitivity = 5;  // rise of `input` per second while pressed
    float gravity = 5;      // fall per second while released
    bool isPressing = false;
    bool NosBtn = false;
    bl::Ref<bl::GameObject> RaceBtn;   // the throttle pedal nitro presses too; may be absent
    bl::Ref<bl::GameObject> NosButtn;  // the nitro button, with its pedal
    bl::Ref<bl::Image> NosFill;        // the nitro gauge, filled by the package
    // This pedal is the brake: pressing it (or braking on the keyboard) lights the brake lights.
    bool BrakeLights = false;

    // The nitro pedal lets go at this gauge fill, and its button comes back this long after.
    static constexpr float kLowNitro = 0.2f;
    static constexpr float kNosIntercSeconds = 3;
    static constexpr int kFreeCharges = 2;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(const bl::PointerEvent&) override { OnPointerDown(); }
    void onPointerUp(const bl::PointerEvent&) override { OnPointerUp(); }

    void OnPointerDown();
    void OnPointerUp();
    // The brake lights of the car driven, on and off.
    void ClickBrake();
    void ReleaseBrake();
    // The nitro button's press.
    void ClickNosOneTime();
    // Two free nitro charges; the button usable again.
    void GiveReward();
    void NosInterc();

  private:
    static Karvo_UIController* pedalOn(const bl::Ref<bl::GameObject>& object);
    void watchBrakeLights();
    bool brakeLit_ = false;
};

}  // namespace game
