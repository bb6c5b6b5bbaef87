/*
 * Turns a press on the phone into a vehicle standing at the player's marker with the player
 * aboard. A press sets the clock going, PlayerSet picks the marker, CanSpawnHere tests it, and
 * then a rewarded video is asked for; its callback places the vehicle, has GameController board it
 * and puts the phone away through DisableWannaWatch. Between press and reward the choice is
 * carried in tempInt and the place in transformToInstantiateProduct. The time scale is shared with
 * the rest of the game: OpenPhone sets it to 0, and the vehicle buttons or DisableWannaWatch bring
 * it back.
 */
#include "game/character/phone_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/services/analytics.h"
#include "game/state/show.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace cp = bl::carphysics;

bl::Ref<PhoneManager> PhoneManager::instance;

void PhoneManager::start() {
    instance = this;
    // A pet event can reach DisableWannaWatch before the phone was ever opened, so the marker and
    // its owner are looked up now.
    PlayerSet();
    // A pet chosen on the phone (after its video) puts the phone away.
    GameplayEvents& board = GameplayEvents::of(engine());
    events_.on<PetChosenOnPhone>(board, board.petChosenOnPhone,
                                 [this](const PetChosenOnPhone&) { DisableWannaWatch(); });
}

void PhoneManager::onDestroy() {
    // The shared reference is cleared only if it still names this phone, so destroying an older
    // one does not wipe out a newer one's registration.
    if (instance.get() == this) instance = nullptr;
}

// Looks the marker up afresh, since the player may have changed cars or stepped out since the last
// call. In a car, the marker comes from the PlayerStats on the car or above it; with no active car
// or no such component it becomes null, which CanSpawnHere treats as a taken spot.
void PhoneManager::PlayerSet() {
    GameController* game = GameController::instance.get();
    bl::GameObject* point = nullptr;
    if (game && game->inCar()) {
        cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
        PlayerStats* stats = car ? car->gameObject().getComponentInParent<PlayerStats>() : nullptr;
        realPlayer = car ? &car->gameObject() : nullptr;
        point = stats ? stats->sp.get() : nullptr;
    } else {
        realPlayer = TpsForSpawn;
        point = TpsSp.get();
    }
    transformToInstantiateProduct = point;
}

void PhoneManager::OpenPhone() {
    if (!mainScreen || mainScreen->activeSelf()) return;
    // A scale of 0 here means something else has already stopped play; closing the phone would
    // start it again too early.
    if (engine().time().timeScale() <= 0) return;
    // Vehicles come to the officer or to the car he drives; not to the air, the water or
    // a motorbike's saddle.
    const GameController* game = GameController::instance.get();
    if (game && game->mode != VehicleMode::OnFoot && !game->inCar()) return;
    PlayerSet();
    engine().time().setTimeScale(0);
    show(mainScreen, true);
    ShowPage(0);
    fromOffer_ = false;
}

void PhoneManager::OpenFromOffer() {
    OpenPhone();
    // Set after OpenPhone, which clears the flag. If OpenPhone refused, the screen is still hidden
    // and the flag ends up false, so a later closing does not report to an offer that never opened
    // the phone.
    fromOffer_ = mainScreen && mainScreen->activeSelf();
}

void PhoneManager::ShowPage(int page) {
    show(MainMenuPhone, page == 0);
    show(CarPanel, page == 1);
    show(BikePanel, page == 2);
    show(PetPanel, page == 3);
}

bool PhoneManager::CanSpawnHere() const {
    const bl::GameObject* point = transformToInstantiateProduct.get();
    if (!point) return false;
    const bl::Transform& t = point->transform();
    // The ray starts half a metre above the marker, clear of the ground, and looks 3 metres ahead
    // for walls and vehicles.
    const bl::Vector3 from = t.position() + bl::Vector3::up() * 0.5f;
    // Trigger volumes (entry zones, pick-ups) take no room.
    if (bl::Physics::raycast(from, t.forward(), nullptr, 3, bl::kAllLayers,
                             bl::QueryTriggers::Ignore)) {
        return false;
    }
    // Nor may anything stand on the spot itself (a parked car, a lamp post).
    return bl::Physics::overlapSphere(t.position() + bl::Vector3::up() * 1.3f, 1.1f, bl::kAllLayers,
                                      bl::QueryTriggers::Ignore)
        .empty();
}

bl::Routine PhoneManager::Position() {
    show(ChangePostion, true);
    show(ChanPosInOffPan, true);
    co_await bl::waitSeconds(kMoveMessageSeconds);
    show(ChangePostion, false);
    show(ChanPosInOffPan, false);
}

void PhoneManager::CarClicked(int num) {
    // OpenPhone left the scale at 0, and the "move" message is timed in game seconds: without this
    // it would never go away.
    engine().time().setTimeScale(1);
    tempInt = num;
    CallSingleCarOrBike();
    Analytics::Log(AnalyticsEvents::GP_Offers_Car_Clicked_Btn);
}

void PhoneManager::CallSingleCarOrBike() {
    PlayerSet();
    // Tested before the video, so nobody watches one for a vehicle that has no room.
    if (!CanSpawnHere()) {
        startRoutine(Position());
        return;
    }
    if (AdsManager* ads = AdsManager::Instance.get()) {
        // The video may outlast this component, so the callback holds a reference it can test
        // rather than a bare `this`.
        bl::Ref<PhoneManager> self(this);
        ads->ShowRewardedWithLoading(
            [self] {
                if (self) self->cALL();
            },
            true);
    }
}

// The delays rise so that the vehicle is placed from the marker before DisableWannaWatch hangs
// that marker under its owner and closes the phone.
void PhoneManager::cALL() {
    invoke("HideMB", 0.01f, [] {
        if (GameController* game = GameController::instance.get()) game->HideMB();
    });
    invoke("Product", 0.02f, [this] { createProduct(); });
    invoke("DisableWannaWatch", 0.03f, [this] { DisableWannaWatch(); });
}

void PhoneManager::createProduct() {
    GameController* game = GameController::instance.get();
    CharStats* officer = CharStats::instance.get();
    const bl::GameObject* point = transformToInstantiateProduct.get();
    const int i = tempInt;
    // Rejects the initial -1, an index past the list and an empty template. The phone still closes
    // in that case, as cALL schedules that separately.
    const bool known = i >= 0 && i < static_cast<int>(products.size()) && products[i];
    if (game && officer && point && known) {
        const bl::Vector3 at = point->transform().position();
        const bl::Quaternion facing = point->transform().rotation();
        // Index 8 is the last car and is logged as "Car9"; index 9 takes the motorbike branch.
        if (i < kCars) {
            auto& package = cp::CarPhysics::of(engine());
            // The old car is fetched and switched off before the new one is registered, while
            // activePlayerVehicle still returns it. Otherwise two cars could answer the player's
            // controls.
            if (cp::CarController* old = package.activePlayerVehicle()) {
                if (auto* stats = old->gameObject().getComponentInParent<PlayerStats>()) {
                    stats->setEnabled(false);
                }
                old->canControl = false;
                old->setEnabled(false);
            }
            bl::GameObject& car = products[i].instantiate(gameObject().world(), at, facing);
            officer->OutPos = car.getComponent<PlayerStats>();
            if (auto* controller = car.getComponent<cp::CarController>()) {
                package.registerPlayerVehicle(*controller);
            }
            game->EnterAfterAd();
            game->lastActivePlayerVehicle = &car;
            if (const AnalyticsEvent* e =
                    AnalyticsEvents::VehicleFromPhone("Car" + std::to_string(i + 1))) {
                Analytics::Log(*e);
            }
        } else {
            // A bike cannot be boarded from the car's seat: the officer steps out first.
            if (game->inCar()) game->ExitAfterAd();
            bl::GameObject& bike = products[i].instantiate(gameObject().world(), at, facing);
            officer->OutPosOfBike = bike.getComponent<bikeHandler>();
            game->EnterInMotorCycleAfterAd();
            Analytics::Log(AnalyticsEvents::Bike1);
        }
    }
    if (game) game->HideMB();
    Analytics::Log(AnalyticsEvents::Get_Car_From_Mobile);
}

void PhoneManager::SpawanHelicopter() {
    // As with a car: play goes on behind the phone, so the message's 3 seconds run.
    engine().time().setTimeScale(1);
    PlayerSet();
    if (!CanSpawnHere()) {
        startRoutine(Position());
    } else if (AdsManager* ads = AdsManager::Instance.get()) {
        bl::Ref<PhoneManager> self(this);
        ads->ShowRewardedWithLoading(
            [self] {
                if (self) self->SpawanHeliHere();
            },
            true);
    }
    // Counts presses of the button, whether or not the spot was free or a video was available.
    Analytics::Log(AnalyticsEvents::GP_Mobile_Spawan_Helicopter);
}

// Unlike the cars and motorbikes, the helicopter is not instantiated: the one in HelicopterModel
// is moved to the marker.
void PhoneManager::SpawanHeliHere() {
    GameController* game = GameController::instance.get();
    CharStats* officer = CharStats::instance.get();
    bl::GameObject* heli = HelicopterModel.get();
    const bl::GameObject* point = transformToInstantiateProduct.get();
    if (game && officer && heli && point) {
        if (game->inCar()) game->ExitAfterAd();
        const bl::Vector3 at = point->transform().position();
        const bl::Quaternion facing = point->transform().rotation();
        officer->OutPosOfHeli = heli->getComponent<HelicopterStats>();
        game->EnterInHelicopterAfterAd();
        // Both velocities are zeroed so the helicopter does not arrive with the motion it had at
        // its old place. The transform is set as well, which also covers a model without a body.
        if (auto* body = heli->getComponent<bl::Rigidbody>()) {
            body->setPosition(at);
            body->setRotation(facing);
            body->setVelocity({});
            body->setAngularVelocity({});
        }
        heli->transform().setPositionAndRotation(at, facing);
    }
    invoke("DisableWannaWatch", 0.02f, [this] { DisableWannaWatch(); });
    if (game) game->HideMB();
}

void PhoneManager::DisableWannaWatch() {
    show(mainScreen, false);
    ShowPage(0);
    show(PetPanel, false);
    show(MainMenuPhone, true);
    if (bl::GameObject* point = transformToInstantiateProduct.get()) {
        // The marker goes under the object it belongs to, so it moves along with it. An object
        // cannot be its own parent, hence the second test.
        if (bl::GameObject* owner = realPlayer.get(); owner && point != owner) {
            point->transform().setParent(&owner->transform(), true);
        }
    }
    // Play goes on; the offer clock's panel, when it offered the phone, closes with it.
    if (fromOffer_ && offers) {
        // Cleared before AfterAd, so a call back into this method from there would take the plain
        // path below. The time scale is left to AfterAd.
        fromOffer_ = false;
        offers->AfterAd();
        return;
    }
    fromOffer_ = false;
    // Only a frozen game is restarted; a scale already above 0, such as the 1 set by CarClicked,
    // is kept.
    if (engine().time().timeScale() <= 0) engine().time().setTimeScale(1);
}

}  // namespace game
