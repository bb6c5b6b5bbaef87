/*
 * Runs the buttons for jumps, ramps, spike strips, siren, helicopter and handling, and pays for
 * air time. Charge counts and the handling choice live in the key-value store, and the game
 * controller is told after a count changes. Button locks and the spike strip's steps are chained
 * through delayed invokes. Jumps act on the car physics' active vehicle, while ramps and strips
 * first ask the controller whether the player is on the bike. Air time runs as a start, repeated
 * updates and a stop that share the duration and the cash flag.
 */
#include "game/gameplay/police_tools.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/helicopter_follow.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/my_siren.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"

namespace game {

bl::Ref<PoliceTools> PoliceTools::instance;

namespace cp = bl::carphysics;

namespace {

// Takes the object holding the Button. A missing object or component is passed over, so scenes may
// leave buttons unassigned.
void setUsable(const bl::Ref<bl::GameObject>& o, bool usable) {
    if (!o) return;
    if (auto* b = o->getComponent<bl::Button>()) b->interactable = usable;
}

void setUsable(bl::Button* b, bool usable) {
    if (b) b->interactable = usable;
}

// Hundredths, halves to the even neighbour.
float hundredths(float seconds) {
    // Under the default rounding mode 0.125 s becomes 12.5, then 12, so 0.12, while 0.375 s gives
    // 0.38.
    return static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 100.0) / 100.0);
}

// A plain decimal number: 1.25, 1.2, 3.
std::string plain(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string s = text;
    // Stripping stops at the point, so whole tens survive: "10.00" becomes "10." and then "10",
    // and "1.20" becomes "1.2".
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

cp::CarController* activeCar(bl::Engine& engine) {
    return cp::CarPhysics::of(engine).activePlayerVehicle();
}

}  // namespace

// A reference already set on the component wins over the controller's instance. The stored
// handling is applied through SetBehaviorType, which also writes it back, so a stored value other
// than 1 ends up as 0.
void PoliceTools::start() {
    instance = this;
    if (!game) game = GameController::instance;
    // The car handles as the player last chose.
    SetBehaviorType(engine().store().getInt(Keys::DriftSet) == 1 ? 1 : 0);
}

void PoliceTools::interstitial2() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowAdmobInterstitial2WithLoading();
}

// Adds to the stored count rather than replacing it, and stores before telling the controller. The
// ad is left to the caller, CarJump, so the grant does not depend on an ad being shown.
void PoliceTools::GiveReward() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::JumpCar, store.getInt(Keys::JumpCar) + kGrantedCharges);
    if (game) game->CarJumpValue();
}

void PoliceTools::GiveRewardRamp() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::RampCar, store.getInt(Keys::RampCar) + kGrantedCharges);
    if (game) game->CarRapmValue();
}

void PoliceTools::GiveRewardRampBike() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::RampBike, store.getInt(Keys::RampBike) + kGrantedCharges);
    if (game) game->BikeRapmValue();
}

// Unlike the other three grants, this one shows the interstitial itself.
void PoliceTools::GiveRewardJump() {
    bl::KeyValueStore& store = engine().store();
    store.setInt(Keys::JumpBike, store.getInt(Keys::JumpBike) + kGrantedCharges);
    if (game) game->BikeJumpValue();
    interstitial2();
}

// A press with charges left spends one and throws the car up; with none it only refills, so the
// jump needs another press. With 1 stored, the first press leaves 0, the next raises it to 4 and
// the third jumps.
void PoliceTools::CarJump() {
    setUsable(JumpBtn.get(), false);
    bl::KeyValueStore& store = engine().store();
    const int jumps = store.getInt(Keys::JumpCar);
    if (jumps <= 0) {
        GiveReward();
        interstitial2();
    } else {
        if (cp::CarController* car = activeCar(engine())) {
            if (bl::Rigidbody* body = car->body()) {
                // Pushes along the car's own up axis, so a tilted car is also thrown sideways. As
                // an impulse it changes speed by 12000 divided by the mass: 8 m/s for a 1500 kg
                // body.
                body->addForce(car->transform().up() * kJumpImpulse, bl::ForceMode::Impulse);
            }
        }
        store.setInt(Keys::JumpCar, jumps - 1);
        if (game) game->CarJumpValue();
    }
    // Both branches lock the button for the same 2 s, so a refill cannot be followed by an instant
    // jump.
    invoke("JumpInteractable", kJumpLock, &PoliceTools::JumpInteractable);
    Analytics::Log(AnalyticsEvents::GP_Car_Jump_Btn);
}

// Car and bike keep separate charge counts and buttons but share one ramp template. An empty count
// is refilled without dropping a ramp or locking the buttons, so the next press can use a charge
// at once.
void PoliceTools::RamInstantiate() {
    bl::KeyValueStore& store = engine().store();
    const bool onBike = game && game->OnBike();
    if (!onBike) {
        const int ramps = store.getInt(Keys::RampCar);
        if (ramps <= 0) {
            GiveRewardRamp();
            interstitial2();
        } else {
            store.setInt(Keys::RampCar, ramps - 1);
            if (game) game->CarRapmValue();
            // Ramp and nitro are locked together here, and RampBtnInteractable frees both after 4
            // s.
            setUsable(RampBtn.get(), false);
            setUsable(NoseBtn, false);
            invoke("RampBtnInteractable", kRampLock, &PoliceTools::RampBtnInteractable);
            cp::CarController* car = activeCar(engine());
            // The name is looked up among the car's children: that child marks the pose where the
            // ramp appears.
            bl::Transform* at = car ? car->transform().find("PoliceCarRamp") : nullptr;
            if (at && PoliceCarRamp) {
                bl::World& world = gameObject().world();
                bl::GameObject& ramp =
                    PoliceCarRamp.instantiate(world, at->position(), at->rotation());
                // The destruction is scheduled at creation, so dropped ramps clear themselves
                // after 15 s and do not pile up.
                world.destroy(ramp, kCarDropSeconds);
            } else {
                bl::logError("Child object not found!");
            }
        }
    } else {
        const int ramps = store.getInt(Keys::RampBike);
        if (ramps <= 0) {
            GiveRewardRampBike();
            interstitial2();
        } else {
            store.setInt(Keys::RampBike, ramps - 1);
            if (game) game->BikeRapmValue();
            setUsable(BikeRampBtn, false);
            setUsable(BikeNosBtn, false);
            invoke("BikeRampBtnInterac", kRampLock, &PoliceTools::BikeRampBtnInterac);
            bikeHandler* bike = bikeHandler::instance.get();
            if (bike && bike->rampTransform && PoliceCarRamp) {
                const bl::Transform& at = bike->rampTransform->transform();
                bl::World& world = gameObject().world();
                world.destroy(PoliceCarRamp.instantiate(world, at.position(), at.rotation()),
                              kCarDropSeconds);
            }
        }
        Analytics::Log(AnalyticsEvents::GP_Ramp_Instantiate_Btn);
    }
    Analytics::Log(AnalyticsEvents::Police_Car_Ramp_Insit);
}

// First of three timed steps: the flag goes up now, dropStrip follows after 1 s and stripDown 2 s
// later. For a single press the flag therefore stays up for 3 s.
void PoliceTools::SpikeStripInstantiate() {
    IsPressingSpike = true;
    if (game && game->OnBike()) {
        if (bikeHandler* bike = bikeHandler::instance.get()) {
            if (bike->bikeCamera) {
                bikeCameraDistance_ = bike->bikeCamera->distance;
                bike->bikeCamera->distance = 5;
            }
        }
    }
    invoke("DropStrip", 1, &PoliceTools::dropStrip);
    Analytics::Log(AnalyticsEvents::GP_Spike_Strip_Instantiate_Btn);
}

// Asks again which vehicle is in use, so a change during the 1 s delay decides where the strip
// lands.
void PoliceTools::dropStrip() {
    GameController* g = game.get();
    if (g && g->SpikeStrip) g->SpikeStrip->setFillAmount(kStripDial);
    if (g) g->ElapsedTime = 0;
    bl::World& world = gameObject().world();
    cp::CarController* car = activeCar(engine());
    // A car may still be registered as active while the player rides, so the bike check must rule
    // it out here.
    if (car && !(g && g->OnBike())) {
        if (g && g->SpikeStrip)
            setUsable(g->SpikeStrip->gameObject().getComponentInParent<bl::Button>(), false);
        bl::Transform* at = car->transform().find("PoliceSpikeStrip");
        if (at && PoliceSpikeStrip) {
            world.destroy(PoliceSpikeStrip.instantiate(world, at->position(), at->rotation()),
                          kCarDropSeconds);
        } else {
            bl::logError("Child object not found!");
        }
    } else if (g && g->OnBike()) {
        if (g->BikeSpikeStripike) {
            setUsable(g->BikeSpikeStripike->gameObject().getComponentInParent<bl::Button>(), false);
        }
        bl::GameObject* bike = g->CurrentActiveBike.get();
        auto* handler = bike ? bike->getComponent<bikeHandler>() : nullptr;
        // The bike names its drop point through a reference on its handler, where the car uses a
        // named child.
        if (handler && handler->BikeStripPolice && PoliceSpikeStrip) {
            const bl::Transform& at = handler->BikeStripPolice->transform();
            world.destroy(PoliceSpikeStrip.instantiate(world, at.position(), at.rotation()),
                          kBikeStripSeconds);
        }
        if (g->BikeSpikeStripike) g->BikeSpikeStripike->setFillAmount(kStripDial);
    }
    // Scheduled even when no strip could be dropped, as IsPressingSpike would otherwise stay set.
    invoke("StripDown", 2, &PoliceTools::stripDown);
}

void PoliceTools::stripDown() {
    IsPressingSpike = false;
    if (game && game->OnBike()) {
        bikeHandler* bike = bikeHandler::instance.get();
        // Zero means no press has saved a camera distance yet, as when the strip was called from
        // the car, so the camera is left alone.
        if (bike && bike->bikeCamera && bikeCameraDistance_ > 0) {
            bike->bikeCamera->distance = bikeCameraDistance_;
        }
    }
}

void PoliceTools::SirenOnOff() {
    if (MySiren* siren = MySiren::Instace.get()) siren->SirenChange();
    Analytics::Log(AnalyticsEvents::GP_Car_Siren_On_Off_Btn);
}

// The helicopter is called straight after the ad request and does not wait for its result, so it
// also comes when there is no ads manager.
void PoliceTools::HelicopterController() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitialWithLoading();
    HelicopterAfterAdd();
}

void PoliceTools::EscortButton() {
    if (Helicopter && Helicopter->activeSelf()) {
        HelicopterFalse();
    } else {
        HelicopterController();
    }
}

// Without an active car the helicopter stays as it is. With one it is switched on before the
// follow setup, so it appears even if the car has no PlayerStats to give it a target.
void PoliceTools::HelicopterAfterAdd() {
    cp::CarController* car = activeCar(engine());
    if (!car || !Helicopter) return;
    Helicopter->setActive(true);
    auto* follow = Helicopter->getComponent<HelicopterFollow>();
    const auto* stats = car->gameObject().getComponent<PlayerStats>();
    if (!follow || !stats) return;
    follow->target = stats->HelicopterTransform;
    follow->moveSpeed = 9;
    follow->followDistance = -5;
    follow->lateralAmplitude = 2.5f;
    follow->lateralSpeed = 0.8f;
}

void PoliceTools::HelicopterFalse() {
    if (Helicopter) Helicopter->setActive(false);
}

// Values other than 0 and 1 are ignored, leaving preset, store and caption untouched. Otherwise
// the three change together, which lets ToggleBehaviorType trust the stored value as the current
// mode.
void PoliceTools::SetBehaviorType(int CONTROL) {
    if (CONTROL != 0 && CONTROL != 1) return;
    cp::CarPhysics::of(engine()).setBehavior(CONTROL == 0 ? 3 : 1);
    engine().store().setInt(Keys::DriftSet, CONTROL);
    if (HandlingText) HandlingText->text = CONTROL == 1 ? "DRIFT" : "GRIP";
}

void PoliceTools::ToggleBehaviorType() {
    // A stored value other than 1 counts as grip, so the toggle then goes to drift.
    SetBehaviorType(engine().store().getInt(Keys::DriftSet) == 1 ? 0 : 1);
}

// Arms one payout for this flight. The calculating flag stays down until UpdateAirTime runs, so a
// stop can tell whether any airborne frame was measured.
void PoliceTools::StartAirTimeCalculation() {
    airTimeStart = static_cast<float>(engine().time().time());
    isCalculatingAirTime = false;
    GiveAirTimeCash = true;
}

// Measures from take-off each time instead of adding up frames, so rounding errors do not build
// up.
void PoliceTools::UpdateAirTime() {
    isCalculatingAirTime = true;
    airTimeDuration = hundredths(static_cast<float>(engine().time().time()) - airTimeStart);
    if (AirTimeTxt) AirTimeTxt->text = plain(airTimeDuration);
    if (AirTimeTxtOBj) AirTimeTxtOBj->setActive(true);
}

void PoliceTools::StopAirTimeCalculation() {
    if (isCalculatingAirTime && airTimeDuration >= minAirTimeThreshold) {
        // Replaces the rounded display value with the exact time at landing, which the payout then
        // uses.
        airTimeDuration = static_cast<float>(engine().time().time()) - airTimeStart;
    }
    isCalculatingAirTime = false;
    // Exactly 1 s pays nothing. Above that, whole seconds count double: 3.7 s is cut to 3 and pays
    // 6 coins.
    if (GiveAirTimeCash && airTimeDuration > 1.0f) {
        if (SaveData* save = SaveData::instance) {
            save->setCoins(save->Coins() + 2 * static_cast<int>(airTimeDuration));
        }
        // Lowered after a payout so that a repeated stop cannot pay twice for the same flight.
        GiveAirTimeCash = false;
    }
    if (AirTimeTxtOBj) AirTimeTxtOBj->setActive(false);
}

void PoliceTools::JumpInteractable() {
    setUsable(JumpBtn.get(), true);
}

// Undoes the lock set by RamInstantiate; the two buttons must match those disabled there, or one
// would stay dead.
void PoliceTools::RampBtnInteractable() {
    setUsable(RampBtn.get(), true);
    setUsable(NoseBtn, true);
}

void PoliceTools::BikeRampBtnInterac() {
    setUsable(BikeRampBtn, true);
    setUsable(BikeNosBtn, true);
}

}  // namespace game
