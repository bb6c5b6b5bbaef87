/*
 * Runs a timed speed boost paid for from a saved charge count. A press either grants charges or
 * spends one, and spending starts two separate clocks: an invoke that ends the boost after
 * `nosDuration`, and `gaugeTime_`, which update advances to animate the gauge. The label is read
 * back from the store, so the count must be saved before UpdateNosUI is called.
 */
#include "game/vehicles/bike_nos_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"

namespace game {

bl::Ref<BikeNosController> BikeNosController::insctance;

namespace {

// Lower bounds of the speed bands (km/h) and their factors, fastest first.
struct Band {
    int from;
    float factor;
};
// The first row that fits wins, so the bounds must stay in descending order: with 10 at the front,
// a speed of 85 would get 1.7 instead of 1.1.
constexpr Band kBands[] = {{80, 1.1f}, {70, 1.2f}, {50, 1.3f}, {40, 1.4f},
                           {30, 1.5f}, {20, 1.6f}, {10, 1.7f}};
constexpr float kSlowest = 1.8f;
// Where the flame burns on the bike (metres from its origin on the ground).
constexpr bl::Vector3 kExhaust{0.2f, 0.45f, -1.05f};

bl::motorbike::BikeController* riddenBike(const bl::Ref<bl::motorbike::BikeCameraHud>& hud) {
    return hud ? hud->bike.get() : nullptr;
}

}  // namespace

float BikeNosController::boostFactor(int bikeSpeed) {
    for (const Band& b : kBands) {
        if (bikeSpeed >= b.from) return b.factor;
    }
    // Reached below 10, the lowest bound.
    return kSlowest;
}

float BikeNosController::gaugeFill(float t) {
    if (t <= 0) return 1;
    // Each phase subtracts its length before the next is tested. At t = 1.5 the fill is 1 - 0.95 *
    // 0.5 = 0.525; at 3.5 it holds 0.05; at 4.5 the refill is half done, 0.525 again.
    if (t < kGaugeFall) return 1 - (1 - kGaugeLow) * t / kGaugeFall;
    t -= kGaugeFall;
    if (t < kGaugeHold) return kGaugeLow;
    t -= kGaugeHold;
    if (t < kGaugeRise) return kGaugeLow + (1 - kGaugeLow) * t / kGaugeRise;
    return 1;
}

void BikeNosController::awake() {
    insctance = this;
}

void BikeNosController::start() {
    engine().store().setInt(Keys::RampCar, 2);
    if (GameController::instance) GameController::instance->CarRapmValue();
    if (!maxSdkHandler) maxSdkHandler = engine().world().findObjectOfType<AdsManager>(true);
    UpdateNosUI();
}

void BikeNosController::update() {
    if (gaugeTime_ < 0) return;
    // Game time: the gauge stands still while the game is frozen.
    gaugeTime_ += engine().time().deltaTime();
    if (NosFillImage) NosFillImage->setFillAmount(gaugeFill(gaugeTime_));
    // The animation lasts 5 seconds. gaugeFill gives 1 from there on, so the last fill set above
    // is a full gauge.
    if (gaugeTime_ >= kGaugeFall + kGaugeHold + kGaugeRise) gaugeTime_ = -1;
}

void BikeNosController::ClickNosOneTime() {
    bl::KeyValueStore& store = engine().store();
    if (store.getInt(Keys::NOS) <= 0) {
        // The charges are granted before the advertisement is asked for and do not depend on how
        // it ends.
        GiveReward();
        if (maxSdkHandler) maxSdkHandler->ShowAdmobInterstitialWithLoading();
    } else {
        NosPressing = true;
        store.setInt(Keys::NOS, store.getInt(Keys::NOS) - 1);
        UpdateNosUI();
        NosFunctionallity();
        // Zero starts the animation in update. With the default 4-second boost the button returns
        // a second before the gauge is full, and a new press then restarts the gauge.
        gaugeTime_ = 0;
        if (NosFillImage) NosFillImage->setFillAmount(1);
    }
    Analytics::Log(AnalyticsEvents::GP_Bike_Nos_Pressed_Btn);
}

void BikeNosController::GiveReward() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::NOS, store.getInt(Keys::NOS) + kFreeCharges);
    if (GameController::instance) GameController::instance->ChangeNosValue();
    UpdateNosUI();
    if (NosButton) NosButton->interactable = true;
}

void BikeNosController::UpdateNosUI() {
    GameController* gc = GameController::instance.get();
    if (!gc || !gc->RemainingNose) return;
    const int nos = engine().store().getInt(Keys::NOS);
    gc->RemainingNose->text = nos <= 0 ? "AD" : std::to_string(nos);
}

void BikeNosController::NosFunctionallity() {
    // Disabled until NosInteract, so the button cannot start a second boost over a running one.
    if (NosButton) NosButton->interactable = false;
    boosted_ = riddenBike(bikeHud);
    if (auto* bike = boosted_.get()) bike->forwardAcceleration = true;
    if (NosParticle) {
        if (auto* bike = boosted_.get()) {
            // Parented first, because the exhaust offset is measured from the bike.
            NosParticle->transform().setParent(&bike->transform(), false);
            NosParticle->transform().setLocalPosition(kExhaust);
        }
        NosParticle->setActive(true);
    }
    BikeSpeedOnNos();
    invoke("NosInteract", nosDuration, &BikeNosController::NosInteract);
}

void BikeNosController::BikeSpeedOnNos() {
    auto* bike = riddenBike(bikeHud);
    if (!bike) return;
    // The factor is picked once, from the speed at the press: at 45 km/h it is 1.4 for the whole
    // boost.
    bike->multiplySpeed(boostFactor(bikeHud->BikeSpeed), nosDuration);
}

void BikeNosController::NosInteract() {
    NosPressing = false;
    if (NosButton) NosButton->interactable = true;
    if (NosParticle) NosParticle->setActive(false);
    // A bike destroyed during the boost reads as null here and is skipped.
    if (auto* bike = boosted_.get()) bike->forwardAcceleration = false;
    boosted_ = nullptr;
}

}  // namespace game
