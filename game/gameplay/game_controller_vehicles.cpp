/*
 * Moves the player between walking and a car, motorbike, helicopter or boat. A button method does
 * any speed or height test and the ad, and goes through an AfterAd method to board() or leave().
 * These two run one fixed sequence for all four kinds, fed by a VehicleRecord that recordOf()
 * fills from the scene's fields, and call the kind's own steps through member pointers. The state
 * shared between the steps is mode, CurrentActiveBike, MyActiveBoat and the car package's active
 * player vehicle. The record has to be taken before the leaving steps run, because they clear some
 * of that state.
 */
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "game/ads/ads_manager.h"
#include "game/character/char_stats.h"
#include "game/character/health_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/services/analytics.h"
#include "game/state/boat_handler.h"
#include "game/state/keys.h"
#include "game/state/show.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/character/third_person_camera.h"
#include "packages/hudnav/hud_navigation_system.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_route.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/traffic/traffic_spawner.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

// Does nothing when the object is null or has no T, so the boarding steps can pass optional scene
// references straight in.
template <class T>
void enable(bl::GameObject* object, bool on) {
    if (!object) return;
    if (T* c = object->getComponent<T>()) c->setEnabled(on);
}

void setKinematic(bl::GameObject* object, bool kinematic) {
    if (!object) return;
    if (auto* body = object->getComponent<bl::Rigidbody>()) body->setIsKinematic(kinematic);
}

// May be null, so callers test the result before reading an exit point or the camera from it.
CharStats* character() {
    return CharStats::instance.get();
}

// The stats are looked for on the car's own object and then up its parents, so they may sit on a
// root above the controller. A null car gives null.
PlayerStats* statsOf(const cp::CarController* car) {
    return car ? car->gameObject().getComponentInParent<PlayerStats>() : nullptr;
}

// Lifts a vehicle 3 m and keeps only its heading, so it stands on its wheels again.
void liftUpright(bl::GameObject& vehicle) {
    // A vehicle at (10, 1, 5) lying on its roof with heading 90 goes to (10, 4, 5) with angles (0,
    // 90, 0): pitch and roll are dropped, the heading stays.
    const bl::Vector3 p = vehicle.transform().position() + bl::Vector3{0, 3, 0};
    const bl::Quaternion q = bl::Quaternion::euler(0, vehicle.transform().eulerAngles().y, 0);
    // With a rigid body the pose is set on the body and both velocities are cleared, or the
    // vehicle would carry its old fall and spin into the new pose. Without one the transform is
    // enough.
    if (auto* body = vehicle.getComponent<bl::Rigidbody>()) {
        body->setPosition(p);
        body->setRotation(q);
        body->setVelocity({});
        body->setAngularVelocity({});
    } else {
        vehicle.transform().setPositionAndRotation(p, q);
    }
}

}  // namespace

// Gives 0 when there is no active car, which passes the exit speed test. ExitCar() then reaches
// leave(), and it is leave() that reports the absent car.
float GameController::activeCarSpeed() const {
    const cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    return car ? car->speed() : 0;
}

// Gives 0 with no bike ridden or no controller on it, so a missing bike never blocks the exit on
// speed.
float GameController::ridingBikeSpeed() const {
    if (!CurrentActiveBike) return 0;
    const auto* bike = CurrentActiveBike->getComponent<bl::motorbike::BikeController>();
    return bike ? bike->speed() : 0;
}

// Shows the message for one second. A press while it is still up is ignored and does not extend
// it: pressed at 0 s and 0.6 s, it still goes at 1 s. The text in hide only names the timer; the
// lambda does the hiding, and it holds its own copy of the reference because the parameter is gone
// by then.
void GameController::showSpeedMessage(const bl::Ref<bl::GameObject>& message, const char* hide) {
    if (!message || message->activeSelf()) return;
    message->setActive(true);
    bl::Ref<bl::GameObject> shown = message;
    invoke(hide, 1, [shown] { show(shown, false); });
}

void GameController::OffMesg() {
    show(CarSpeedExit, false);
}

void GameController::OffMesgBike() {
    show(BikeSpeedExit, false);
}

void GameController::HeliExitTextFalse() {
    show(HeliExitWarning, false);
}

// Fades the canvas instead of deactivating it. All three values must change together: with alpha
// alone at 0, the invisible canvas would still catch touches meant for the vehicle's HUD. The
// helicopter and boat buttons switch it off, and leavingHelicopter() and leavingBoat() switch it
// back on.
void GameController::showOnFootHud(bool shown) {
    if (!MyCanvasTps) return;
    MyCanvasTps->alpha = shown ? 1.0f : 0.0f;
    MyCanvasTps->interactable = shown;
    MyCanvasTps->blocksRaycasts = shown;
}

// Gives the minimap, the navigation markers and the route back to the officer, undoing the three
// targets that board() pointed at the vehicle.
void GameController::navigateOnFoot() {
    if (MiniMap) MiniMap->showCamera(TpsMinimap.get());
    if (Shyshtem_HUd) {
        Shyshtem_HUd->playerCamera = CharCam;
        Shyshtem_HUd->playerTransform = CharPlayer;
    }
    if (Route) Route->startingPoint = CharPlayer;
}

// --- Buttons ---------------------------------------------------------------------------------

void GameController::EnterCar() {
    EnterAfterAd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Car_Enter_Btn);
}

void GameController::ExitCar() {
    // The size of the speed counts, not its sign, so a car reversing at -30 is tested as 30 and
    // can't slip under the limit.
    if (std::fabs(activeCarSpeed()) <= kExitSpeed) {
        if (handler) handler->ShowAdmobInterstitial2WithLoading();
        ExitAfterAd();
    } else {
        showSpeedMessage(CarSpeedExit, "OffMesg");
    }
    Analytics::Log(AnalyticsEvents::GP_Car_Exit_Btn);
}

void GameController::EnterInMotorCycle() {
    EnterInMotorCycleAfterAd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Bike_Enter_Free_Btn);
}

void GameController::ExitFromMotorCycle() {
    if (std::fabs(ridingBikeSpeed()) <= kExitSpeed) {
        if (handler) handler->ShowAdmobInterstitial2WithLoading();
        ExitFromMotorCycleAfterAd();
    } else {
        showSpeedMessage(BikeSpeedExit, "OffMesgBike");
    }
    Analytics::Log(AnalyticsEvents::GP_Bike_Exit_Btn);
}

void GameController::EnterInHelicopter() {
    showOnFootHud(false);
    EnterInHelicopterAfterAd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Helicopter_Enter_Btn);
}

void GameController::ExitFromHelicopter() {
    // Without a model or its stats there is no height to test, and the exit goes ahead.
    HelicopterStats* heli =
        HelicopterModel ? HelicopterModel->getComponent<HelicopterStats>() : nullptr;
    if (heli && heli->HelicopterHeightRayInt > kHeliExitHeight) {
        // Shown again on every press, each press hiding it 4 s later.
        show(HeliExitWarning, true);
        invoke("HeliExitTextFalse", 4, &GameController::HeliExitTextFalse);
    } else {
        ExitFromHelicopterAfterAd();
        if (handler) handler->ShowAdmobInterstitial2WithLoading();
    }
    Analytics::Log(AnalyticsEvents::GP_Helicopter_Exit_Btn);
}

void GameController::EnterInBoat() {
    showOnFootHud(false);
    EnterInBoatAfterAd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Boat_Enter_Free_Btn);
}

void GameController::ExitFromBoat() {
    // There is no speed test here, unlike the car and the motorbike: leavingBoat() freezes the
    // boat and moves it to its parking place, so it can't sail on without the player.
    ExitFromBoatAfterAd();
    if (handler) handler->ShowAdmobInterstitial2WithLoading();
    Analytics::Log(AnalyticsEvents::GP_Boat_Exit_Free_Btn);
}

void GameController::carSwiped() {
    if (std::fabs(activeCarSpeed()) <= kExitSpeed) {
        if (handler) handler->ShowInterstitialWithLoading();
        SwipedAfterAd();
    } else {
        showSpeedMessage(CarSpeedExit, "OffMesg");
    }
    Analytics::Log(AnalyticsEvents::GP_Car_Swiped_Btn);
}

void GameController::SwipedAfterAd() {
    // The swap itself is left to whoever listens to the event. With no shiftingCar nothing is
    // raised.
    if (shiftingCar) events().carSwapAsked.invoke({shiftingCar});
}

void GameController::CarPosReset() {
    // An active car with stats comes first. The motorbike is tried only when there is none, and is
    // lifted here directly.
    cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    if (PlayerStats* stats = statsOf(car)) {
        stats->ResetCar();
    } else if (OnBike() && bikeHandler::instance && bikeHandler::instance->ActiveBike) {
        liftUpright(*bikeHandler::instance->ActiveBike);
    }
    // Locked for 3 s on each call, even when neither vehicle was there to reset, so quick presses
    // can't lift a vehicle again and again.
    if (CarRestBtn) CarRestBtn->interactable = false;
    invoke("CarRestBtnInteractable", 3, &GameController::CarRestBtnInteractable);
}

void GameController::CarRestBtnInteractable() {
    if (CarRestBtn) CarRestBtn->interactable = true;
}

// --- The officer ---------------------------------------------------------------------------

void GameController::DeActiveChar() {
    if (!CharPlayer) return;
    if (auto* body = CharPlayer->getComponent<bl::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    CharPlayer->setActive(false);
}

// Places the officer before activating him, so he never appears for a moment at the spot where he
// boarded. With a null point he keeps the pose he had when DeActiveChar() switched him off. His
// velocities are cleared last so that he stands still on arrival.
void GameController::putCharacterDown(const bl::GameObject* at) {
    if (!CharPlayer) return;
    if (at) {
        CharPlayer->transform().setPositionAndRotation(at->transform().position(),
                                                       at->transform().rotation());
    } else {
        bl::logWarning("GameController: no exit point; the officer steps out where he got in");
    }
    CharPlayer->setActive(true);
    if (auto* body = CharPlayer->getComponent<bl::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

void GameController::ActiveChar() {
    CharStats* c = character();
    putCharacterDown(c && c->OutPos ? c->OutPos->getOutPos.get() : nullptr);
}

void GameController::ActiveCharFromBike() {
    // Reads the exit point through OutPosOfBike and not CurrentActiveBike, which leavingBike() has
    // already cleared when this runs.
    CharStats* c = character();
    putCharacterDown(c && c->OutPosOfBike ? c->OutPosOfBike->GetOutPosition.get() : nullptr);
}

void GameController::ActiveCharFromHeli() {
    CharStats* c = character();
    HelicopterStats* heli = c ? c->OutPosOfHeli.get() : nullptr;
    putCharacterDown(heli ? heli->GetOutPosition.get() : nullptr);
    if (heli) show(heli->BlueEnterZone, false);
}

void GameController::ActiveCharFromBoat() {
    // MyActiveBoat can still be read here because leavingBoat(), which runs first, leaves it set.
    BoatHandler* boat = MyActiveBoat ? MyActiveBoat->getComponent<BoatHandler>() : nullptr;
    putCharacterDown(boat ? boat->OnExitCharactor.get() : nullptr);
}

// --- One path in and out ------------------------------------------------------------------

// What boarding and leaving switch for one kind of vehicle, read from the scene's fields.
struct GameController::VehicleRecord {
    VehicleMode mode = VehicleMode::OnFoot;
    // Held as a reference of the record's own, so it still names the vehicle after the leaving
    // step has cleared the controller's field. The closing event depends on that.
    bl::Ref<bl::GameObject> vehicle;
    // Logged when the vehicle is absent, and the switch refused; null: it goes ahead anyway.
    const char* missing = nullptr;
    bl::Ref<bl::GameObject> hud;
    bl::Ref<bl::GameObject> camera;
    // What the traffic culls against aboard; absent leaves it as it was.
    bl::Ref<bl::Camera> trafficCamera;
    bl::Ref<bl::Camera> minimap;
    // What the HUD's navigation markers are seen from and follow.
    bl::Ref<bl::Camera> navigationCamera;
    bl::Ref<bl::GameObject> navigationTarget;
    // Buttons shown aboard and hidden on leaving.
    std::vector<bl::Ref<bl::GameObject>> controls;
    // Off a mission: pick-ups shown and hidden on boarding, and hidden on leaving.
    std::vector<bl::Ref<bl::GameObject>> pickUpsShown;
    std::vector<bl::Ref<bl::GameObject>> pickUpsHidden;
    std::vector<bl::Ref<bl::GameObject>> pickUpsLeft;
    // The kind's own steps, and where the officer is put down.
    void (GameController::*boarded)(const VehicleRecord&);
    // Called by leave() while mode still names the vehicle; putDown follows once mode is OnFoot.
    void (GameController::*leaving)(const VehicleRecord&);
    void (GameController::*putDown)();
};

// Only gathers references and changes nothing, so board() and leave() can still refuse after
// calling it. The boarding flag picks the car's error text and, for the motorbike and the boat,
// where the vehicle comes from: the one at hand when boarding, the one in use when leaving.
GameController::VehicleRecord GameController::recordOf(VehicleMode kind, bool boarding) const {
    CharStats* c = character();
    VehicleRecord r;
    r.mode = kind;
    switch (kind) {
        case VehicleMode::Car: {
            cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
            // A car without PlayerStats counts as no car. As the car's record has an error text
            // both ways, the switch is then refused, and boardedCar() and leavingCar() can use the
            // stats without a test.
            if (car && statsOf(car)) r.vehicle = &car->gameObject();
            r.missing = boarding ? "no car at hand to enter" : "no car to leave";
            r.hud = RccCanvas;
            r.camera = Rcc_cam;
            r.trafficCamera = CarCam;
            r.minimap = CarMiniMap;
            r.navigationCamera = CarCam;
            r.navigationTarget = r.vehicle;
            r.controls = {jumpBtn};
            r.pickUpsShown = {Collectable, SpeedCheck};
            r.pickUpsLeft = {Collectable, SpeedCheck};
            r.boarded = &GameController::boardedCar;
            r.leaving = &GameController::leavingCar;
            r.putDown = &GameController::ActiveChar;
            break;
        }
        case VehicleMode::Motorbike: {
            // The error text is set for boarding only. Leaving with no current bike goes ahead, so
            // the player is always brought back to his feet.
            if (boarding) {
                if (c && c->OutPosOfBike) r.vehicle = &c->OutPosOfBike->gameObject();
                r.missing = "no motorbike at hand to ride";
            } else {
                r.vehicle = CurrentActiveBike;
            }
            r.hud = BikeCanvas;
            r.camera = BikeFollowCamera;
            r.trafficCamera = BikeCam;
            r.minimap = BikeMiniMap;
            r.navigationCamera = BikeCamMini;
            // The markers follow the minimap camera's object here, while for the other vehicles
            // they follow the vehicle itself.
            if (BikeCamMini) r.navigationTarget = &BikeCamMini->gameObject();
            r.pickUpsLeft = {Collectable, SpeedCheck};
            r.boarded = &GameController::boardedBike;
            r.leaving = &GameController::leavingBike;
            r.putDown = &GameController::ActiveCharFromBike;
            break;
        }
        case VehicleMode::Helicopter:
            // One fixed model serves both ways and no error text is set, so the switch goes ahead
            // even without a model. The helicopter's own steps therefore have to accept a null
            // vehicle.
            r.vehicle = HelicopterModel;
            r.hud = HelicopterCanvas;
            r.camera = HelicopterCameraMain;
            r.minimap = HeliMinimap;
            r.navigationCamera = HelicopterCamera;
            r.navigationTarget = HelicopterModel;
            r.controls = {HelicopterExitBtn};
            r.pickUpsShown = {HeliCollectables};
            // The ground pick-ups are put away in flight and are not in pickUpsLeft, so leave()
            // does not bring them back.
            r.pickUpsHidden = {Collectable, SpeedCheck};
            r.pickUpsLeft = {HeliCollectables};
            r.boarded = &GameController::boardedHelicopter;
            r.leaving = &GameController::leavingHelicopter;
            r.putDown = &GameController::ActiveCharFromHeli;
            break;
        case VehicleMode::Boat:
            // Same split as the motorbike: the boat at hand must exist to board, while leaving
            // takes MyActiveBoat and goes ahead even when it is null.
            if (boarding) {
                if (c && c->OutPosOfBoat) r.vehicle = &c->OutPosOfBoat->gameObject();
                r.missing = "no boat at hand to steer";
            } else {
                r.vehicle = MyActiveBoat;
            }
            r.hud = BoatCanvas;
            r.camera = BoatMainCamera;
            r.minimap = BoatMinimap;
            r.navigationCamera = BoatMyCamera;
            r.navigationTarget = r.vehicle;
            r.controls = {BoatExitBtn};
            r.pickUpsShown = {BoatsCollectablel};
            r.pickUpsLeft = {BoatsCollectablel};
            r.boarded = &GameController::boardedBoat;
            r.leaving = &GameController::leavingBoat;
            r.putDown = &GameController::ActiveCharFromBoat;
            break;
        case VehicleMode::OnFoot:
            break;
    }
    return r;
}

void GameController::board(VehicleMode kind) {
    const VehicleRecord r = recordOf(kind, true);
    if (!r.boarded) return;
    // Refuses before anything has been switched, so the officer, cameras, HUD and mode stay as
    // they were.
    if (!r.vehicle && r.missing) {
        bl::logError("GameController: ", r.missing);
        return;
    }
    if (Spawner && r.trafficCamera) Spawner->mainCamera = r.trafficCamera;
    show(r.hud, true);
    show(r.camera, true);
    show(TpsCam, false);
    show(TpsCanvas, false);
    // Set before the kind's own step, so code reached from that step already sees the new mode.
    mode = kind;
    (this->*r.boarded)(r);
    DeActiveChar();
    if (MiniMap) MiniMap->showCamera(r.minimap.get());
    if (Shyshtem_HUd) {
        Shyshtem_HUd->playerCamera = r.navigationCamera;
        Shyshtem_HUd->playerTransform = r.navigationTarget;
    }
    if (Route) Route->startingPoint = r.vehicle;
    show(Retry_Cam, true);
    // During a mission the pick-ups are left as they are, here and in leave().
    if (!PlayingMission) {
        for (const auto& pickUp : r.pickUpsShown)
            show(pickUp, true);
        for (const auto& pickUp : r.pickUpsHidden)
            show(pickUp, false);
    }
    for (const auto& button : r.controls)
        show(button, true);
    // Raised last, so listeners find the HUD, cameras, mode and navigation already switched.
    events().vehicleBoarded.invoke({kind, r.vehicle});
}

void GameController::leave(VehicleMode kind) {
    // Taken before the leaving step, which clears CurrentActiveBike or deregisters the car; read
    // afterwards, either vehicle would be lost.
    const VehicleRecord r = recordOf(kind, false);
    if (!r.leaving) return;
    if (!r.vehicle && r.missing) {
        bl::logError("GameController: ", r.missing);
        return;
    }
    // Set back for every kind, including the helicopter and the boat, whose records name no
    // traffic camera.
    if (Spawner) Spawner->mainCamera = CharCam;
    show(r.hud, false);
    show(r.camera, false);
    show(TpsCam, true);
    show(TpsCanvas, true);
    (this->*r.leaving)(r);
    mode = VehicleMode::OnFoot;
    (this->*r.putDown)();
    navigateOnFoot();
    show(Retry_Cam, false);
    if (!PlayingMission) {
        for (const auto& pickUp : r.pickUpsLeft)
            show(pickUp, false);
    }
    for (const auto& button : r.controls)
        show(button, false);
    events().vehicleLeft.invoke({kind, r.vehicle});
}

// The AfterAd methods make the bare switch, without the button's speed or height test, its ad or
// its button event.
void GameController::EnterAfterAd() {
    board(VehicleMode::Car);
}

void GameController::ExitAfterAd() {
    leave(VehicleMode::Car);
}

void GameController::EnterInMotorCycleAfterAd() {
    board(VehicleMode::Motorbike);
}

void GameController::ExitFromMotorCycleAfterAd() {
    leave(VehicleMode::Motorbike);
}

void GameController::EnterInHelicopterAfterAd() {
    board(VehicleMode::Helicopter);
}

void GameController::ExitFromHelicopterAfterAd() {
    leave(VehicleMode::Helicopter);
}

void GameController::EnterInBoatAfterAd() {
    board(VehicleMode::Boat);
}

void GameController::ExitFromBoatAfterAd() {
    leave(VehicleMode::Boat);
}

// --- The car -------------------------------------------------------------------------------

void GameController::boardedCar(const VehicleRecord& r) {
    auto& package = cp::CarPhysics::of(engine());
    auto* car = r.vehicle->getComponent<cp::CarController>();
    PlayerStats* stats = statsOf(car);
    CharStats* c = character();
    // The camera distances and the shake and ray-cast flags use the stats in OutPos when there are
    // any, otherwise the car's own. Engine, sound, drag and enter zone always use the car's own.
    // leavingCar() makes the same choice, so the flags set here are cleared on the same object as
    // long as OutPos has not changed.
    PlayerStats* framing = c && c->OutPos ? c->OutPos.get() : stats;
    package.registerPlayerVehicle(*car);
    bl::KeyValueStore& store = engine().store();
    // Tops up only an empty stock: 0 becomes 2, while 1 stays 1. The display is refreshed only
    // when the number changed.
    if (store.getInt(Keys::NOS) <= 0) {
        store.setInt(Keys::NOS, store.getInt(Keys::NOS) + 2);
        ChangeNosValue();
    }
    ChangeJumpValue();
    ChangeRampValue();
    stats->setEnabled(true);
    car->setEnabled(true);
    cp::CarPhysics::startEngine(*car);
    if (HealthManager* health = HealthManager::Instance()) {
        health->DamageCarUpdate();
        health->Checker();
    }
    show(stats->CarSoundPrefab, true);
    show(stats->FreeCarCanvas, false);
    show(stats->BlueEnterZone, false);
    car->canControl = true;
    if (c && c->Camera) {
        c->Camera->tpsDistance = framing->Distance;
        c->Camera->tpsHeight = framing->Height;
        c->Camera->tpsPitch = framing->Pitch;
    }
    framing->camShake = true;
    framing->IsRayCasting = true;
    // Near zero while driving; leavingCar() raises it to 10 so that the empty car slows down.
    stats->currentDrag = 0.01f;
    // leavingCar() does not clear this, so it goes on naming the last car driven while the player
    // is on foot.
    lastActivePlayerVehicle = r.vehicle;
}

void GameController::leavingCar(const VehicleRecord& r) {
    auto& package = cp::CarPhysics::of(engine());
    auto* car = r.vehicle->getComponent<cp::CarController>();
    PlayerStats* stats = statsOf(car);
    CharStats* c = character();
    PlayerStats* framing = c && c->OutPos ? c->OutPos.get() : stats;
    // The car left behind rolls to a stop.
    stats->currentDrag = 10;
    framing->camShake = false;
    framing->IsRayCasting = false;
    car->canControl = false;
    car->setEnabled(false);
    show(stats->CarSoundPrefab, false);
    show(stats->FreeCarCanvas, true);
    show(stats->BlueEnterZone, true);
    stats->setEnabled(false);
    car->killEngine();
    package.deregisterPlayerVehicle();
    Analytics::Log(AnalyticsEvents::Car_Exit);
}

// --- The motorbike -------------------------------------------------------------------------

void GameController::boardedBike(const VehicleRecord& r) {
    // Can be used untested: when boarding, recordOf() takes the vehicle from the object that
    // carries this handler, and board() refuses if there is none.
    auto* bike = r.vehicle->getComponent<bikeHandler>();
    show(RccCanvas, false);
    show(Rcc_cam, false);
    ChangeNosInValue();
    ChangeJumpValue();
    ChangeRampValue();
    CurrentActiveBike = r.vehicle;
    if (auto* controller = bike->controller()) controller->activeControl = true;
    bike->ActiveDriver(0);
    show(bike->EnterZone, false);
    bike->ActiveBike = CurrentActiveBike;
    // The bike's HUD has a reset of its own.
    if (CarRestBtn) CarRestBtn->gameObject().setActive(false);
}

void GameController::leavingBike(const VehicleRecord&) {
    CurrentActiveBike = nullptr;
    show(RccCanvas, false);
    show(Rcc_cam, false);
    CharStats* c = character();
    // Works on the bike in OutPosOfBike and may find none, in which case only the HUD and the
    // reset button are restored.
    if (bikeHandler* bike = c ? c->OutPosOfBike.get() : nullptr) {
        if (auto* controller = bike->controller()) controller->activeControl = false;
        // The riders of the bike left get off, whichever bike started last.
        bike->DeActiveAllDrivers();
        show(bike->EnterZone, true);
    }
    if (CarRestBtn) CarRestBtn->gameObject().setActive(true);
    Analytics::Log(AnalyticsEvents::Bike_Exit);
}

// --- The helicopter ------------------------------------------------------------------------

void GameController::boardedHelicopter(const VehicleRecord& r) {
    bl::GameObject* heli = r.vehicle.get();
    enable<HelicopterStats>(heli, true);
    if (HelicopterStats* stats = heli ? heli->getComponent<HelicopterStats>() : nullptr) {
        show(stats->BlueEnterZone, false);
    }
    enable<bl::AudioSource>(heli, true);
    // Hands the model back to physics; HeliTransAfterExit() freezes it again after a flight.
    setKinematic(heli, false);
    if (CarRestBtn) CarRestBtn->gameObject().setActive(false);
}

void GameController::leavingHelicopter(const VehicleRecord& r) {
    bl::GameObject* heli = r.vehicle.get();
    showOnFootHud(true);
    enable<HelicopterStats>(heli, false);
    enable<bl::AudioSource>(heli, false);
    if (HelicopterStats* stats = heli ? heli->getComponent<HelicopterStats>() : nullptr) {
        show(stats->BlueEnterZone, true);
    }
    // During a mission the reset button stays hidden after a flight, unlike after the motorbike or
    // the boat, which bring it back regardless.
    if (!PlayingMission && CarRestBtn) CarRestBtn->gameObject().setActive(true);
    if (HelicopterRaceValue) {
        if (auto* gauge = HelicopterRaceValue->getComponent<bl::Slider>()) gauge->setValue(0);
    }
    // The model is not frozen on exit: it stays under physics where the player left it, and is
    // parked 15 s later.
    invoke("HeliTransAfterExit", 15, &GameController::HeliTransAfterExit);
}

void GameController::HeliTransAfterExit() {
    // The player may have boarded again within the 15 s, and parking the model then would pull it
    // away in mid-flight.
    if (InHelicopter() || !HelicopterModel) return;
    // Frozen first, so that physics doesn't move it off its parking place. With no start position
    // it is frozen where it stands.
    setKinematic(HelicopterModel.get(), true);
    if (HelicopterStartPosition) {
        const bl::Transform& park = HelicopterStartPosition->transform();
        HelicopterModel->transform().setPositionAndRotation(park.position(), park.rotation());
    }
}

// --- The boats -----------------------------------------------------------------------------

void GameController::boardedBoat(const VehicleRecord& r) {
    auto* boat = r.vehicle->getComponent<BoatHandler>();
    MyActiveBoat = r.vehicle;
    boat->setEnabled(true);
    show(boat->Smoke, true);
    show(boat->Driver, true);
    show(boat->BlueEnterZone, false);
    enable<bl::AudioSource>(MyActiveBoat.get(), true);
    if (Water) {
        // A box that is not a trigger is solid, so the water can bear the boat. leavingBoat()
        // turns it back into a trigger, which bodies pass through.
        if (auto* sea = Water->getComponent<bl::BoxCollider>()) sea->setIsTrigger(false);
    }
    setKinematic(MyActiveBoat.get(), false);
    if (BoatMainCamera) {
        if (auto* follow = BoatMainCamera->getComponent<bl::character::ThirdPersonCamera>()) {
            // Follows the boat itself when it has no follow point of its own.
            follow->target = boat->cameraFollowPoint ? boat->cameraFollowPoint : MyActiveBoat;
        }
    }
    if (CarRestBtn) CarRestBtn->gameObject().setActive(false);
}

void GameController::leavingBoat(const VehicleRecord& r) {
    bl::GameObject* boatObject = r.vehicle.get();
    BoatHandler* boat = boatObject ? boatObject->getComponent<BoatHandler>() : nullptr;
    // Made kinematic before it is moved, so leftover speed can't carry it off its parking place.
    setKinematic(boatObject, true);
    showOnFootHud(true);
    if (boat) {
        const int id = boat->BoatId;
        // BoatId indexes the parking places. With three places, ids 0 to 2 are valid; -1, 3 or an
        // empty slot logs an error and the boat stays where it is, but it is still switched off
        // below.
        if (id >= 0 && id < static_cast<int>(BoatTransformAfterExit.size()) &&
            BoatTransformAfterExit[static_cast<std::size_t>(id)]) {
            const bl::Transform& park =
                BoatTransformAfterExit[static_cast<std::size_t>(id)]->transform();
            // Local values are copied, so the boat lands exactly on the place only when both
            // parents have the same frame.
            boatObject->transform().setLocalPosition(park.localPosition());
            boatObject->transform().setLocalRotation(park.localRotation());
        } else {
            bl::logError("GameController: boat ", id, " has no parking place");
        }
        enable<bl::AudioSource>(boatObject, false);
        show(boat->BlueEnterZone, true);
        show(boat->Driver, false);
        show(boat->Smoke, false);
        boat->setEnabled(false);
    }
    if (Water) {
        if (auto* sea = Water->getComponent<bl::BoxCollider>()) sea->setIsTrigger(true);
    }
    if (CarRestBtn) CarRestBtn->gameObject().setActive(true);
}

}  // namespace game
