/*
 * Keeps the player car's health and runs the steps from wreck to repair. A hit lowers the health
 * held in PlayerStats, redraws the bar and starts a cooldown that update runs down. A fill at or
 * below the wreck mark hides the controls and queues the panel, which sets the time scale to 0;
 * both repair paths restore the car and set it back to 1. OnTimeRepair is shared by these steps,
 * so further hits do not open the panel again until a repair clears it.
 */
#include "game/character/health_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/player_stats.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace cp = bl::carphysics;

bl::Ref<HealthManager> HealthManager::instance;

namespace {

// A fill of 0.05 or less (5 points) is a wreck.
constexpr float kWreckFill = 0.05f;

}  // namespace

void HealthManager::awake() {
    // Returning before the subscriptions keeps a duplicate from reacting to boarding events while
    // it waits to be destroyed.
    if (instance && instance != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    instance = this;
    GameplayEvents& board = GameplayEvents::of(engine());
    // The handlers hold a reference they can test, so an event arriving after the component is
    // gone does nothing.
    bl::Ref<HealthManager> self(this);
    subscriptions_.on<VehicleBoarded>(board, board.vehicleBoarded, [self](const VehicleBoarded& e) {
        if (self) self->drivingCar_ = e.mode == VehicleMode::Car;
    });
    subscriptions_.on<VehicleLeft>(board, board.vehicleLeft, [self](const VehicleLeft&) {
        if (self) self->drivingCar_ = false;
    });
}

void HealthManager::onDestroy() {
    subscriptions_.clear();
}

void HealthManager::start() {
    handler = AdsManager::Instance;
}

void HealthManager::update() {
    if (timer < timeout) {
        timer += engine().time().deltaTime();
    } else {
        canRecieveDamage = true;
    }
}

void HealthManager::fixedUpdate() {
    const cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    speedBeforeStep_ = car ? car->speed() : 0;
}

PlayerStats* HealthManager::playerCar() const {
    cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    return car ? car->gameObject().getComponentInParent<PlayerStats>() : nullptr;
}

void HealthManager::GotHit() {
    PlayerStats* car = playerCar();
    if (!drivingCar_ || !car) return;
    const float now = cp::CarPhysics::of(engine()).activePlayerVehicle()->speed();
    // The faster of the two readings counts: 60 km/h before the step and 5 after it is judged as
    // 60, although the car has nearly stopped.
    const float speed = std::fabs(speedBeforeStep_) > std::fabs(now) ? speedBeforeStep_ : now;
    if (speed < kLeastHitSpeed) return;
    hit(*car, kCollisionDamage);
}

void HealthManager::PlayerCarDamageBySpike() {
    if (PlayerStats* car = playerCar()) hit(*car, kSpikeDamage);
}

void HealthManager::hit(PlayerStats& car, float points) {
    if (car.Currenthealth == 0 || !canRecieveDamage) return;
    car.Currenthealth -= points;
    // The bar must be redrawn first, because the wreck test reads its fill, not the health. Five
    // spike hits take 100 to 0, and the fifth is a wreck; without a bar this test never passes.
    DamageCarUpdate();
    timer = 0;
    canRecieveDamage = false;
    if (HealthBarFiller && HealthBarFiller->fillAmount() <= kWreckFill && !OnTimeRepair) {
        FullyDamaged();
        // Set after FullyDamaged, which clears it.
        OnTimeRepair = true;
    }
}

void HealthManager::Checker() {
    PlayerStats* car = playerCar();
    if (!car || car->Currenthealth > 0) return;
    FullyDamaged();
    OnTimeRepair = true;
    // FullyDamaged has just queued the panel; dropping that call and opening it directly shows it
    // once and without the delay.
    cancelInvoke("MyPanelActive");
    MyPanelActive();
}

void HealthManager::DamageCarUpdate() {
    PlayerStats* car = playerCar();
    if (car && HealthBarFiller) HealthBarFiller->setFillAmount(car->Currenthealth / 100);
}

void HealthManager::Respawn() {
    DamageCarUpdate();
}

void HealthManager::showDrivingControls(bool shown) {
    if (!MobileController) return;
    bl::CanvasGroup& controls = *MobileController;
    // Alpha only hides the group; the other two flags stop it from taking touches.
    controls.alpha = shown ? 1.0f : 0.0f;
    controls.interactable = shown;
    controls.blocksRaycasts = shown;
}

void HealthManager::offerClock(bool running) {
    GameplayEvents::of(engine()).offerClockSwitched.invoke({running});
}

void HealthManager::FullyDamaged() {
    showDrivingControls(false);
    OnTimeRepair = false;
    invoke("MyPanelActive", 0.01f, &HealthManager::MyPanelActive);
}

void HealthManager::MyPanelActive() {
    engine().time().setTimeScale(0);
    show(RepairPanel, true);
    if (handler) handler->ShowMediumRect();
    // Off a mission the offer clock stops with it; the gameplay controller knows which.
    GameplayEvents::of(engine()).repairPanelShown.invoke({});
}

void HealthManager::RepairOnAdd() {
    engine().time().setTimeScale(1);
    // The repair follows in the same call and does not depend on handler being set.
    if (handler) handler->ShowInterstitialWithLoading();
    RepairAfterAdd();
}

void HealthManager::repaired(PlayerStats& car) {
    car.Currenthealth = 100;
    // Ends any cooldown left from the last hit.
    canRecieveDamage = true;
    show(RepairPanel, false);
    showDrivingControls(true);
    if (HealthBarFiller) HealthBarFiller->setFillAmount(1);
    if (cp::CarController* controller = cp::CarPhysics::of(engine()).activePlayerVehicle()) {
        controller->canControl = true;
    }
}

void HealthManager::RepairAfterAdd() {
    if (handler) handler->ShowTopBannerWithMediation();
    PlayerStats* car = playerCar();
    // Without a player car nothing is restored, but carRepaired still goes out, with a null
    // object.
    if (car) repaired(*car);
    // The spike strip re-inflates the tyres on this one.
    GameplayEvents::of(engine()).carRepaired.invoke(
        {car ? bl::Ref<bl::GameObject>(&car->gameObject()) : nullptr, true});
    engine().time().setTimeScale(1);
    DamageCarUpdate();
    OnTimeRepair = false;
}

void HealthManager::RepairOnCash() {
    SaveData& save = SaveData::Instance();
    // Too few coins leaves the panel up and the game frozen; exactly 500 is enough and leaves 0.
    if (save.Coins() < kRepairPrice) return;
    offerClock(true);
    save.setCoins(save.Coins() - kRepairPrice);
    if (PlayerStats* car = playerCar()) {
        repaired(*car);
        if (car->Player) {
            if (bl::Rigidbody* body = car->Player->body()) body->setIsKinematic(false);
        }
        // False marks a repair paid in coins; the advertisement path sends true.
        GameplayEvents::of(engine()).carRepaired.invoke({&car->gameObject(), false});
    }
    engine().time().setTimeScale(1);
    DamageCarUpdate();
    OnTimeRepair = false;
}

void HealthManager::DamageFail() {
    // The repair panel holds the game frozen, so the wait runs in real time.
    invokeRealtime("fail", 1, &HealthManager::fail);
}

void HealthManager::fail() {
    if (handler) handler->ShowInterstitialWithLoading();
    offerClock(false);
    show(RepairPanel, false);
    show(failPanel, true);
}

}  // namespace game
