/*
 * Reads the driven car's tank every frame for the gauge, and raises a refill panel that freezes
 * time when the tank runs dry. Pick-up popups clear their kind's flag on opening, and the doubled
 * reward sets it, so the popup can ask through the PickupRewards interface whether the single
 * reward is still due. Cash and nitro doubles wait for a rewarded video, whereas the fuel refill
 * is granted at once and an interstitial follows.
 */
#include "game/vehicles/coll_controller.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/health_manager.h"
#include "game/character/phone_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/fuel_tank.h"

namespace game {

bl::Ref<Coll_Controller> Coll_Controller::Instance;

namespace {

void play(const bl::Ref<bl::ParticleSystem>& effect) {
    if (effect) effect->play();
}

void refreshNitroLabels() {
    if (GameController* game = GameController::instance.get()) game->ChangeNosValue();
}

// A kinematic body ignores forces, so the car cannot be driven by physics until this is cleared.
void letCarRoll(PlayerStats* car) {
    if (car && car->Rigidbody1) car->Rigidbody1->setIsKinematic(false);
}

}  // namespace

void Coll_Controller::start() {
    Instance = this;
    handler = AdsManager::Instance;
    offers = gameObject().world().findObjectOfType<AutoAdWithSpin>(true);
    // Once per drive: every time the player gets out of a car or off the motorbike.
    subscriptions_.on<VehicleLeft>(
        GameplayEvents::of(engine()), GameplayEvents::of(engine()).vehicleLeft,
        [this](const VehicleLeft& e) {
            if (e.mode == VehicleMode::Car || e.mode == VehicleMode::Motorbike) OnetimeFill = false;
        });
}

// Null when no vehicle is active or the active one has no PlayerStats, so callers must check the
// result.
PlayerStats* Coll_Controller::drivenCar() const {
    bl::carphysics::CarController* car =
        bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
    return car ? car->gameObject().getComponent<PlayerStats>() : nullptr;
}

void Coll_Controller::update() {
    PlayerStats* car = drivenCar();
    if (!car || !car->Fuel) return;
    if (FuelFillImage) FuelFillImage->setFillAmount(car->Fuel->fillFraction());
    const GameController* game = GameController::instance.get();
    // OnetimeFill is the latch here: update keeps running while the tank is empty, and without it
    // the panel and the ad would be raised again every frame.
    if (game && game->inCar() && car->Fuel->capacity <= 0 && !OnetimeFill) {
        raiseRefillPanel();
        if (handler) handler->ShowMediumRect();
        OnetimeFill = true;
    }
}

void Coll_Controller::raiseRefillPanel() {
    const GameController* game = GameController::instance.get();
    // The spin offer's timer is left running only while a mission is being played.
    if (offers && !(game && game->PlayingMission)) offers->SpinTimerIsRuning = false;
    engine().time().setTimeScale(0);
    show(FuelReFillPanel, true);
    // The engine sound is silenced by hiding its object; both ways out of the panel, FuelAfterAd
    // and fuelPanelOffLevelFail, show it again.
    if (PlayerStats* car = drivenCar()) show(car->CarSoundPrefab, false);
}

void Coll_Controller::showOnly(const bl::Ref<bl::GameObject>& popup) {
    for (const bl::Ref<bl::GameObject>& p : {fuelBtn, CoinBtn, NosBtn}) {
        // Skipping the wanted popup keeps one that is already open from being switched off and on
        // again.
        if (p != popup) show(p, false);
    }
    show(popup, true);
}

void Coll_Controller::FuelPanel() {
    // The flag describes this opening only. A true left over from an earlier refill would make
    // FuelByVideo report this popup as already paid.
    Coll_fuel = false;
    showOnly(fuelBtn);
}

void Coll_Controller::CoinPanel() {
    Coll_Cash = false;
    showOnly(CoinBtn);
}

void Coll_Controller::NosPanel() {
    Coll_Nos = false;
    showOnly(NosBtn);
}

void Coll_Controller::FuelAddition() {
    engine().time().setTimeScale(1);
    // The grant does not depend on the ad: the tank is full even if no ads manager exists.
    FuelAfterAd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Car_Fuel_Addition_Btn);
}

void Coll_Controller::FuelAfterAd() {
    show(FuelReFillPanel, false);
    PlayerStats* car = drivenCar();
    if (car) show(car->CarSoundPrefab, true);
    play(FuelAddEffect);
    engine().time().setTimeScale(1);
    // Sets the level instead of adding to it, so a tank at 15 and an empty one both end at 100.
    if (car && car->Fuel) car->Fuel->capacity = kFullTank;
    if (car && car->Player) {
        // Fuel alone is not enough: the engine is started and the controls are handed back as
        // well.
        bl::carphysics::CarPhysics::startEngine(*car->Player);
        car->Player->canControl = true;
    }
    // Rearms the panel, so running dry again later in the same drive raises it once more.
    OnetimeFill = false;
    // Set before the popup goes, so its ring grants nothing more.
    Coll_fuel = true;
    show(fuelBtn, false);
    if (handler) handler->ShowTopBannerWithMediation();
}

// Shows a rewarded video and calls the given member function from its callback. With no ads
// manager nothing is shown and nothing is granted.
void Coll_Controller::rewarded(void (Coll_Controller::*grant)()) {
    bl::Ref<Coll_Controller> self(this);
    if (!handler) return;
    handler->ShowRewardedWithLoading(
        [self, grant] {
            // Tested again here because the callback runs later, when this controller may be gone.
            if (self) ((*self).*grant)();
        },
        true);
}

void Coll_Controller::CoinAddition() {
    rewarded(&Coll_Controller::CoinAfterAd);
    Analytics::Log(AnalyticsEvents::GP_Coin_Addition_Btn);
}

void Coll_Controller::CoinAfterAd() {
    // Twice what CoinSingle pays: 100 against 50.
    addCoins(kDoubledCash);
    play(CoinAddEffect);
    Coll_Cash = true;
    show(CoinBtn, false);
}

void Coll_Controller::NosAddition() {
    rewarded(&Coll_Controller::NosAfterAd);
    Analytics::Log(AnalyticsEvents::GP_Nos_Addition_Btn);
}

void Coll_Controller::NosAfterAd() {
    play(NosAddEffect);
    addNitro(2);
    Coll_Nos = true;
    show(NosBtn, false);
}

void Coll_Controller::FuelSingle() {
    play(FuelAddEffect);
    PlayerStats* car = drivenCar();
    // Adds to what is left, so 30 becomes 50, unlike the full refill in FuelAfterAd.
    if (car && car->Fuel) car->Fuel->capacity += kSingleFuel;
    letCarRoll(car);
}

void Coll_Controller::CoinSingle() {
    addCoins(kSingleCash);
    play(CoinAddEffect);
}

void Coll_Controller::NosSingle() {
    play(NosAddEffect);
    addNitro(1);
}

void Coll_Controller::fuelPanelOffLevelFail() {
    // Latched first, because the tank is still empty and update would otherwise bring the panel
    // straight back.
    OnetimeFill = true;
    show(FuelReFillPanel, false);
    PlayerStats* car = drivenCar();
    if (car) show(car->CarSoundPrefab, true);
    letCarRoll(car);
    if (HealthManager* health = HealthManager::Instance()) health->fail();
}

void Coll_Controller::FreeCashOnAd() {
    rewarded(&Coll_Controller::FreeCashAfterAd);
}

void Coll_Controller::FreeCashAfterAd() {
    addCoins(kFreeCash);
    play(CoinAddEffect);
}

void Coll_Controller::FreeCashOnpHONE() {
    rewarded(&Coll_Controller::FreeCashAd);
    Analytics::Log(AnalyticsEvents::GP_Free_Cash_On_Phone_Btn);
}

void Coll_Controller::FreeCashAd() {
    addCoins(kFreeCash);
    if (PhoneManager* phone = PhoneManager::instance.get()) phone->DisableWannaWatch();
    play(CoinAddEffect);
    if (GameController* game = GameController::instance.get()) game->HideMB();
}

void Coll_Controller::addCoins(int amount) {
    // With no save data present the coins are dropped, though callers still play their effect.
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + amount);
}

void Coll_Controller::addNitro(int charges) {
    bl::KeyValueStore& store = engine().store();
    // The new count is stored before the labels are refreshed. One charge in the store plus the
    // doubled reward of 2 gives 3.
    store.setInt(Keys::NOS, store.getInt(Keys::NOS) + charges);
    refreshNitroLabels();
}

}  // namespace game
