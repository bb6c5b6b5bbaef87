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

namespace cp = bl::carphysics;

namespace {

void show(const bl::Ref<bl::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

template <class T>
void enable(bl::GameObject* object, bool on) {
    if (!object) return;
    if (T* c = object->getComponent<T>()) c->setEnabled(on);
}

void setKinematic(bl::GameObject* object, bool kinematic) {
    if (!object) return;
    if (auto* body = object->getComponent<bl::Rigidbody>()) body->setIsKinematic(kinematic);
}

CharStats* character() {
    return CharStats::instance.get();
}

PlayerStats* statsOf(const cp::CarController* car) {
    return car ? car->gameObject().getComponentInParent<PlayerStats>() : nullptr;
}

// Lifts a vehicle 3 m and keeps only its heading, so it stands on its wheels again.
void liftUpright(bl::GameObject& vehicle) {
    const bl::Vector3 p = vehicle.transform().position() + bl::Vector3{0, 3, 0};
    const bl::Quaternion q = bl::Quaternion::euler(0, vehicle.transform().eulerAngles().y, 0);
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

float GameController::activeCarSpeed() const {
    const cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    return car ? car->speed() : 0;
}

float GameController::ridingBikeSpeed() const {
    if (!CurrentActiveBike) return 0;
    const auto* bike = CurrentActiveBike->getComponent<bl::motorbike::BikeController>();
    return bike ? bike->speed() : 0;
}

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

void GameController::showOnFootHud(bool shown) {
    if (!MyCanvasTps) return;
    MyCanvasTps->alpha = shown ? 1.0f : 0.0f;
    MyCanvasTps->interactable = shown;
    MyCanvasTps->blocksRaycasts = shown;
}

void GameController::navigateWith(bl::Camera* minimapCamera, bl::Camera* camera,
                                  bl::GameObject* player) {
    if (MiniMap) MiniMap->showCamera(minimapCamera);
    if (Shyshtem_HUd) {
        Shyshtem_HUd->playerCamera = camera;
        Shyshtem_HUd->playerTransform = player;
    }
    if (Route) Route->startingPoint = player;
}

void GameController::navigateOnFoot() {
    navigateWith(TpsMinimap.get(), CharCam.get(), CharPlayer.get());
}

// --- Buttons ---------------------------------------------------------------------------------

void GameController::EnterCar() {
    EnterAfterAd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Car_Enter_Btn);
}

void GameController::ExitCar() {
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
    HelicopterStats* heli =
        HelicopterModel ? HelicopterModel->getComponent<HelicopterStats>() : nullptr;
    if (heli && heli->HelicopterHeightRayInt > kHeliExitHeight) {
        // Shown again on every press, each press hiding it 4 s later.
        show(HeliExitWarning, true);
        bl::Ref<GameController> self(this);
        invoke("HeliExitTextFalse", 4, [self] {
            if (self) self->HeliExitTextFalse();
        });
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
    if (shiftingCar) events().carSwapAsked.invoke({shiftingCar});
}

void GameController::CarPosReset() {
    cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    if (PlayerStats* stats = statsOf(car)) {
        stats->ResetCar();
    } else if (OnBike() && bikeHandler::instance && bikeHandler::instance->ActiveBike) {
        liftUpright(*bikeHandler::instance->ActiveBike);
    }
    if (CarRestBtn) CarRestBtn->interactable = false;
    bl::Ref<GameController> self(this);
    invoke("CarRestBtnInteractable", 3, [self] {
        if (self) self->CarRestBtnInteractable();
    });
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
    BoatHandler* boat = MyActiveBoat ? MyActiveBoat->getComponent<BoatHandler>() : nullptr;
    putCharacterDown(boat ? boat->OnExitCharactor.get() : nullptr);
}

// --- The car -------------------------------------------------------------------------------

void GameController::EnterAfterAd() {
    auto& package = cp::CarPhysics::of(engine());
    cp::CarController* car = package.activePlayerVehicle();
    PlayerStats* stats = statsOf(car);
    if (!car || !stats) {
        bl::logError("GameController: no car at hand to enter");
        return;
    }
    CharStats* c = character();
    PlayerStats* framing = c && c->OutPos ? c->OutPos.get() : stats;
    if (Spawner) Spawner->mainCamera = CarCam;
    show(TpsCam, false);
    show(TpsCanvas, false);
    show(RccCanvas, true);
    show(Rcc_cam, true);
    package.registerPlayerVehicle(*car);
    mode = VehicleMode::Car;
    bl::KeyValueStore& store = engine().store();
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
    DeActiveChar();
    navigateWith(CarMiniMap.get(), CarCam.get(), &car->gameObject());
    show(Retry_Cam, true);
    if (!PlayingMission) {
        show(Collectable, true);
        show(SpeedCheck, true);
    }
    stats->currentDrag = 0.01f;
    lastActivePlayerVehicle = &car->gameObject();
    show(jumpBtn, true);
    events().vehicleBoarded.invoke({mode, lastActivePlayerVehicle});
}

void GameController::ExitAfterAd() {
    auto& package = cp::CarPhysics::of(engine());
    cp::CarController* car = package.activePlayerVehicle();
    PlayerStats* stats = statsOf(car);
    if (!car || !stats) {
        bl::logError("GameController: no car to leave");
        return;
    }
    CharStats* c = character();
    PlayerStats* framing = c && c->OutPos ? c->OutPos.get() : stats;
    // The car left behind rolls to a stop.
    stats->currentDrag = 10;
    if (Spawner) Spawner->mainCamera = CharCam;
    show(RccCanvas, false);
    show(Rcc_cam, false);
    show(TpsCam, true);
    show(TpsCanvas, true);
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
    mode = VehicleMode::OnFoot;
    ActiveChar();
    navigateOnFoot();
    show(Retry_Cam, false);
    if (!PlayingMission) {
        show(Collectable, false);
        show(SpeedCheck, false);
    }
    show(jumpBtn, false);
    events().vehicleLeft.invoke({VehicleMode::Car, &car->gameObject()});
    Analytics::Log(AnalyticsEvents::Car_Exit);
}

// --- The motorbike -------------------------------------------------------------------------

void GameController::EnterInMotorCycleAfterAd() {
    CharStats* c = character();
    bikeHandler* bike = c ? c->OutPosOfBike.get() : nullptr;
    if (!bike) {
        bl::logError("GameController: no motorbike at hand to ride");
        return;
    }
    if (Spawner) Spawner->mainCamera = BikeCam;
    show(BikeCanvas, true);
    show(BikeFollowCamera, true);
    show(RccCanvas, false);
    show(Rcc_cam, false);
    show(TpsCam, false);
    show(TpsCanvas, false);
    mode = VehicleMode::Motorbike;
    ChangeNosInValue();
    ChangeJumpValue();
    ChangeRampValue();
    CurrentActiveBike = &bike->gameObject();
    if (auto* controller = bike->controller()) controller->activeControl = true;
    bike->ActiveDriver(0);
    show(bike->EnterZone, false);
    bike->ActiveBike = CurrentActiveBike;
    if (MiniMap) MiniMap->showCamera(BikeMiniMap.get());
    DeActiveChar();
    if (Shyshtem_HUd) {
        Shyshtem_HUd->playerCamera = BikeCamMini;
        Shyshtem_HUd->playerTransform = BikeCamMini ? &BikeCamMini->gameObject() : nullptr;
    }
    if (Route) Route->startingPoint = CurrentActiveBike;
    show(Retry_Cam, true);
    events().vehicleBoarded.invoke({mode, CurrentActiveBike});
}

void GameController::ExitFromMotorCycleAfterAd() {
    CharStats* c = character();
    bikeHandler* bike = c ? c->OutPosOfBike.get() : nullptr;
    const bl::Ref<bl::GameObject> ridden = CurrentActiveBike;
    CurrentActiveBike = nullptr;
    if (Spawner) Spawner->mainCamera = CharCam;
    show(RccCanvas, false);
    show(Rcc_cam, false);
    show(BikeCanvas, false);
    show(BikeFollowCamera, false);
    show(TpsCam, true);
    show(TpsCanvas, true);
    if (bike) {
        if (auto* controller = bike->controller()) controller->activeControl = false;
        // The riders of the bike left get off, whichever bike started last.
        bike->DeActiveAllDrivers();
        show(bike->EnterZone, true);
    }
    mode = VehicleMode::OnFoot;
    ActiveCharFromBike();
    navigateOnFoot();
    show(Retry_Cam, false);
    if (!PlayingMission) {
        show(Collectable, false);
        show(SpeedCheck, false);
    }
    events().vehicleLeft.invoke({VehicleMode::Motorbike, ridden});
    Analytics::Log(AnalyticsEvents::Bike_Exit);
}

// --- The helicopter ------------------------------------------------------------------------

void GameController::EnterInHelicopterAfterAd() {
    bl::GameObject* heli = HelicopterModel.get();
    show(HelicopterCanvas, true);
    show(HelicopterCameraMain, true);
    show(TpsCam, false);
    show(TpsCanvas, false);
    mode = VehicleMode::Helicopter;
    enable<HelicopterStats>(heli, true);
    if (HelicopterStats* stats = heli ? heli->getComponent<HelicopterStats>() : nullptr) {
        show(stats->BlueEnterZone, false);
    }
    DeActiveChar();
    navigateWith(HeliMinimap.get(), HelicopterCamera.get(), heli);
    show(Retry_Cam, true);
    enable<bl::AudioSource>(heli, true);
    setKinematic(heli, false);
    if (!PlayingMission) {
        show(Collectable, false);
        show(SpeedCheck, false);
        show(HeliCollectables, true);
    }
    show(HelicopterExitBtn, true);
    if (CarRestBtn) CarRestBtn->gameObject().setActive(false);
    events().vehicleBoarded.invoke({mode, HelicopterModel});
}

void GameController::ExitFromHelicopterAfterAd() {
    bl::GameObject* heli = HelicopterModel.get();
    HelicopterStats* stats = heli ? heli->getComponent<HelicopterStats>() : nullptr;
    showOnFootHud(true);
    if (Spawner) Spawner->mainCamera = CharCam;
    show(HelicopterCanvas, false);
    show(HelicopterCameraMain, false);
    show(TpsCam, true);
    show(TpsCanvas, true);
    mode = VehicleMode::OnFoot;
    enable<HelicopterStats>(heli, false);
    enable<bl::AudioSource>(heli, false);
    if (stats) show(stats->BlueEnterZone, true);
    ActiveCharFromHeli();
    navigateOnFoot();
    show(Retry_Cam, false);
    if (!PlayingMission) {
        show(HeliCollectables, false);
        if (CarRestBtn) CarRestBtn->gameObject().setActive(true);
    }
    events().vehicleLeft.invoke({VehicleMode::Helicopter, HelicopterModel});
    if (HelicopterRaceValue) {
        if (auto* gauge = HelicopterRaceValue->getComponent<bl::Slider>()) gauge->setValue(0);
    }
    bl::Ref<GameController> self(this);
    invoke("HeliTransAfterExit", 15, [self] {
        if (self) self->HeliTransAfterExit();
    });
}

void GameController::HeliTransAfterExit() {
    if (InHelicopter() || !HelicopterModel) return;
    setKinematic(HelicopterModel.get(), true);
    if (HelicopterStartPosition) {
        const bl::Transform& park = HelicopterStartPosition->transform();
        HelicopterModel->transform().setPositionAndRotation(park.position(), park.rotation());
    }
}

// --- The boats -----------------------------------------------------------------------------

void GameController::EnterInBoatAfterAd() {
    CharStats* c = character();
    BoatHandler* boat = c ? c->OutPosOfBoat.get() : nullptr;
    if (!boat) {
        bl::logError("GameController: no boat at hand to steer");
        return;
    }
    show(BoatCanvas, true);
    show(BoatMainCamera, true);
    show(TpsCam, false);
    show(TpsCanvas, false);
    mode = VehicleMode::Boat;
    MyActiveBoat = &boat->gameObject();
    boat->setEnabled(true);
    show(boat->Smoke, true);
    show(boat->Driver, true);
    show(boat->BlueEnterZone, false);
    DeActiveChar();
    navigateWith(BoatMinimap.get(), BoatMyCamera.get(), MyActiveBoat.get());
    show(Retry_Cam, true);
    enable<bl::AudioSource>(MyActiveBoat.get(), true);
    if (Water) {
        if (auto* sea = Water->getComponent<bl::BoxCollider>()) sea->setIsTrigger(false);
    }
    setKinematic(MyActiveBoat.get(), false);
    if (!PlayingMission) show(BoatsCollectablel, true);
    show(BoatExitBtn, true);
    if (BoatMainCamera) {
        if (auto* follow = BoatMainCamera->getComponent<bl::character::ThirdPersonCamera>()) {
            follow->target = boat->cameraFollowPoint ? boat->cameraFollowPoint : MyActiveBoat;
        }
    }
    if (CarRestBtn) CarRestBtn->gameObject().setActive(false);
    events().vehicleBoarded.invoke({mode, MyActiveBoat});
}

void GameController::ExitFromBoatAfterAd() {
    bl::GameObject* boatObject = MyActiveBoat.get();
    BoatHandler* boat = boatObject ? boatObject->getComponent<BoatHandler>() : nullptr;
    setKinematic(boatObject, true);
    showOnFootHud(true);
    if (Spawner) Spawner->mainCamera = CharCam;
    show(BoatCanvas, false);
    show(BoatMainCamera, false);
    show(TpsCam, true);
    show(TpsCanvas, true);
    mode = VehicleMode::OnFoot;
    ActiveCharFromBoat();
    if (boat) {
        const int id = boat->BoatId;
        if (id >= 0 && id < static_cast<int>(BoatTransformAfterExit.size()) &&
            BoatTransformAfterExit[static_cast<std::size_t>(id)]) {
            const bl::Transform& park =
                BoatTransformAfterExit[static_cast<std::size_t>(id)]->transform();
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
    navigateOnFoot();
    show(Retry_Cam, false);
    if (!PlayingMission) show(BoatsCollectablel, false);
    if (Water) {
        if (auto* sea = Water->getComponent<bl::BoxCollider>()) sea->setIsTrigger(true);
    }
    show(BoatExitBtn, false);
    if (CarRestBtn) CarRestBtn->gameObject().setActive(true);
    events().vehicleLeft.invoke({VehicleMode::Boat, MyActiveBoat});
}
