/*
 * Turns pedal presses into an analogue input that ramps between 0 and 1. Pointer events and the
 * nitro press only set `isPressing`; update() does the ramp, so `input` follows over the next
 * frames. Pedals reach one another through their button objects: nitro presses and releases the
 * throttle, and the throttle asks nitro before letting go. Nitro charges live in the key-value
 * store, and brake lights are switched on whichever car is driven at that moment.
 */
#include "game/vehicles/karvo_ui_controller.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

bl::Ref<Karvo_UIController> Karvo_UIController::instance;

namespace {

PlayerStats* drivenCar(bl::Engine& engine) {
    bl::carphysics::CarController* car =
        bl::carphysics::CarPhysics::of(engine).activePlayerVehicle();
    return car ? car->gameObject().getComponent<PlayerStats>() : nullptr;
}

void refreshNitroLabels() {
    if (GameController* game = GameController::instance.get()) game->ChangeNosValue();
}

}  // namespace

Karvo_UIController* Karvo_UIController::pedalOn(const bl::Ref<bl::GameObject>& object) {
    return object ? object->getComponent<Karvo_UIController>() : nullptr;
}

void Karvo_UIController::awake() {
    instance = this;
    button = gameObject().getComponent<bl::Button>();
}

void Karvo_UIController::onEnable() {
    input = 0;
    isPressing = false;
}

void Karvo_UIController::onDisable() {
    input = 0;
    isPressing = false;
    // A lit brake is released here because update(), which would otherwise notice the change, does
    // not run while the pedal is disabled.
    if (brakeLit_) ReleaseBrake();
}

void Karvo_UIController::OnPointerDown() {
    // Plain pointer events do not work the nitro pedal: ClickNosOneTime() starts it, and lifting
    // the finger does not end it.
    if (NosBtn) return;
    isPressing = true;
}

void Karvo_UIController::OnPointerUp() {
    if (NosBtn) return;
    isPressing = false;
    // A throttle pedal stays down while the nitro holds it.
    if (RaceBtn) {
        if (Karvo_UIController* nitro = pedalOn(NosButtn)) isPressing = nitro->isPressing;
    }
}

void Karvo_UIController::update() {
    const float dt = engine().time().deltaTime();
    if (BrakeLights) watchBrakeLights();
    // A pedal whose button is disabled drops to 0 at once, without the ramp. Nitro is exempt
    // because its own button is disabled while it runs.
    if (button && !button->isInteractable() && !NosBtn) {
        isPressing = false;
        input = 0;
        return;
    }
    // With the default rate of 5 per second, a 0.02 s frame adds 0.1, so a full press takes 0.2 s.
    input = bl::mathf::clamp01(input + (isPressing ? sensitivity : -gravity) * dt);
    if (!NosBtn || !NosFill || NosFill->fillAmount() > kLowNitro) return;
    // The gauge is spent: both pedals let go, every frame while it stays low.
    if (Karvo_UIController* throttle = pedalOn(RaceBtn)) throttle->isPressing = false;
    if (Karvo_UIController* nitro = pedalOn(NosButtn)) nitro->isPressing = false;
    // The gauge may stay low for many frames; this check keeps one call pending instead of queuing
    // another each frame.
    if (!isInvoking("NosInterc")) {
        invoke("NosInterc", kNosIntercSeconds, &Karvo_UIController::NosInterc);
    }
}

void Karvo_UIController::watchBrakeLights() {
    const bool braking = isPressing || engine().input().getAxis("Vertical") < 0;
    // Acts on a change only, so the car is told once per braking, however many frames it lasts.
    if (braking == brakeLit_) return;
    if (braking) {
        ClickBrake();
    } else {
        ReleaseBrake();
    }
}

void Karvo_UIController::ClickBrake() {
    brakeLit_ = true;
    if (PlayerStats* car = drivenCar(engine())) car->OnBrakeDown();
}

void Karvo_UIController::ReleaseBrake() {
    brakeLit_ = false;
    if (PlayerStats* car = drivenCar(engine())) car->OnBrakeUp();
}

void Karvo_UIController::ClickNosOneTime() {
    bl::KeyValueStore& store = engine().store();
    const int charges = store.getInt(Keys::NOS);
    // With no charge left, this press only adds charges and does not start the nitro; that takes
    // another press.
    if (charges <= 0) {
        GiveReward();
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAdmobInterstitial2WithLoading();
    } else {
        isPressing = true;
        if (NosFill && NosFill->fillAmount() >= kLowNitro) {
            if (Karvo_UIController* throttle = pedalOn(RaceBtn)) throttle->isPressing = true;
        }
        store.setInt(Keys::NOS, charges - 1);
        refreshNitroLabels();
        // Usable again 3 s after the gauge runs low, or at the next free charges.
        if (Karvo_UIController* nitro = pedalOn(NosButtn)) {
            if (nitro->button) nitro->button->interactable = false;
        }
    }
    Analytics::Log(AnalyticsEvents::GP_Nos_Pressed_Btn);
}

void Karvo_UIController::GiveReward() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::NOS, store.getInt(Keys::NOS) + kFreeCharges);
    refreshNitroLabels();
    NosInterc();
}

void Karvo_UIController::NosInterc() {
    if (Karvo_UIController* nitro = pedalOn(NosButtn)) {
        if (nitro->button) nitro->button->interactable = true;
    }
}

}  // namespace game
