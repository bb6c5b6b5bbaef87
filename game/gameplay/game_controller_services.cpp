/*
 * Refills fuel, health and ammunition by finding the component that holds the value, setting it to
 * a fixed amount and redrawing its display. The helicopter and the boat are reached through
 * HelicopterModel and MyActiveBoat, the motorbike through bikeHandler and its HUD. When the
 * component is missing only the refill is skipped: the button's advertisement and analytics calls
 * still follow. The boat panels and the helicopter's fuel panel freeze the time scale, so their
 * buttons have to set it back to 1.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/services/analytics.h"
#include "game/state/show.h"
#include "game/vehicles/bike_handler.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/gun_controller.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/motorbike/bike_camera_hud.h"

namespace game {

// The service panels: a vehicle out of fuel, health or ammunition opens one with a medium
// rectangle; its button hides it, refills the vehicle at once, gives the game back and shows an
// interstitial. The refill never waits for the advertisement.

namespace {

GunController* gunOf(bl::GameObject* vehicle) {
    return vehicle ? vehicle->getComponent<GunController>() : nullptr;
}

bl::motorbike::BikeCameraHud* bikeHud() {
    // Null when no bikeHandler is registered or it has no HUD, so callers test the result.
    bikeHandler* bike = bikeHandler::instance.get();
    return bike ? bike->bikeHud.get() : nullptr;
}

}  // namespace

void GameController::HeliMissilePanelTrue() {
    show(HeliMissilePanel, true);
    if (handler) handler->ShowMediumRect();
}

void GameController::HeliMissileBtn() {
    show(HeliMissilePanel, false);
    // The count is set, not added to, so missiles left over are replaced by 20; ShowAmmo runs
    // after the write to pick up the new count.
    if (GunController* gun = gunOf(HelicopterModel.get())) {
        gun->Ammo_Missile = 20;
        gun->ShowAmmo();
    }
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Heli_Missile_Refill_Btn);
}

void GameController::HeliMachinePanelTrue() {
    show(HeliMachineGunPanel, true);
    if (handler) handler->ShowMediumRect();
}

void GameController::HeliMachineGunBtn() {
    show(HeliMachineGunPanel, false);
    if (GunController* gun = gunOf(HelicopterModel.get())) {
        gun->Ammo_Machinegun = 120;
        gun->ShowAmmo();
    }
    if (handler) handler->ShowAdmobInterstitial2WithLoading();
    Analytics::Log(AnalyticsEvents::GP_Heli_Machine_Gun_Refill_Btn);
}

void GameController::HeliRepairPanelTrue() {
    show(HeliRepairPanel, true);
    if (handler) handler->ShowMediumRect();
}

void GameController::HeliRepairOnAdd() {
    // HeliRepairPanelTrue does not freeze the game, but the scale goes to 1 here all the same,
    // ahead of the interstitial.
    engine().time().setTimeScale(1);
    HeliRepairAfterAdd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Heli_Repair_On_Add_Btn);
}

void GameController::HeliRepairAfterAdd() {
    if (handler) handler->ShowTopBannerWithMediation();
    show(HeliRepairPanel, false);
    // Helicopter health is kept in two components, HelicopterStats and HelicopterController; both
    // go to 100 together, or they would disagree about the damage. Each is looked up on its own,
    // so one missing does not stop the other.
    HelicopterStats* stats =
        HelicopterModel ? HelicopterModel->getComponent<HelicopterStats>() : nullptr;
    if (stats) {
        stats->HeliCurrentHealth = 100;
        stats->ShowHealth();
    }
    if (auto* flight =
            HelicopterModel ? HelicopterModel->getComponent<HelicopterController>() : nullptr) {
        flight->Health = 100;
    }
}

void GameController::HeliFuelRefilPanel() {
    show(HeliFuelPanel, true);
    if (handler) handler->ShowMediumRect();
    engine().time().setTimeScale(0);
    // Stays true until HeliRefilAfterAdd hides the panel, so the flag spans the time the panel is
    // open.
    HeliFuelOnetime = true;
}

void GameController::HeliRefilOnAdd() {
    engine().time().setTimeScale(1);
    // The refill, the hidden panel and the lowered flag are all done before the interstitial is
    // requested.
    HeliRefilAfterAdd();
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Heli_Refil_On_Add_Btn);
}

void GameController::HeliRefilAfterAdd() {
    if (handler) handler->ShowTopBannerWithMediation();
    show(HeliFuelPanel, false);
    if (auto* tank = HelicopterModel ? HelicopterModel->getComponent<Gasoline>() : nullptr) {
        tank->CurrentFuel = 100;
        tank->UpdateGauge();
    }
    bl::logError("Current Fuel");
    HeliFuelOnetime = false;
}

void GameController::BoatMissilePanelTrue() {
    show(BoatMissilePanel, true);
    if (handler) handler->ShowMediumRect();
    engine().time().setTimeScale(0);
}

void GameController::BoatMissileBtn() {
    show(BoatMissilePanel, false);
    // Undoes the freeze of BoatMissilePanelTrue, outside the gun check so that the game resumes
    // even with no active boat.
    engine().time().setTimeScale(1);
    if (GunController* gun = gunOf(MyActiveBoat.get())) {
        gun->Ammo_Missile = 40;
        gun->ShowAmmo();
    }
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Boat_Missile_Btn);
}

void GameController::BoatMachinePanelTrue() {
    show(BoatMachineGunPanel, true);
    if (handler) handler->ShowMediumRect();
    engine().time().setTimeScale(0);
}

void GameController::BoatMachineGunBtn() {
    show(BoatMachineGunPanel, false);
    engine().time().setTimeScale(1);
    if (GunController* gun = gunOf(MyActiveBoat.get())) {
        gun->Ammo_Machinegun = 240;
        gun->ShowAmmo();
    }
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Boat_Machine_Gun_Btn);
}

void GameController::BoatRepairPanelTrue() {
    show(BoatRepairPanel, true);
    // ShowMB asks for the same medium rectangle and tests the handler itself.
    ShowMB();
    engine().time().setTimeScale(0);
}

void GameController::BoatHealthAfterAds() {
    show(BoatRepairPanel, false);
    if (auto* boat = MyActiveBoat ? MyActiveBoat->getComponent<game::BoatController>() : nullptr) {
        boat->Health = 100;
        boat->ShowHealth();
    }
    engine().time().setTimeScale(1);
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Boat_Health_After_Ad_Btn);
}

void GameController::BoatRefuelPanelTrue() {
    show(BoatFuelPanel, true);
    ShowMB();
    engine().time().setTimeScale(0);
}

void GameController::BoatRefuelAfterAds() {
    show(BoatFuelPanel, false);
    if (auto* tank = MyActiveBoat ? MyActiveBoat->getComponent<Gasoline>() : nullptr) {
        tank->CurrentFuel = 100;
        tank->UpdateGauge();
    }
    engine().time().setTimeScale(1);
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Boat_Refill_After_Ad_Btn);
}

void GameController::BikeRefuelAfterAds() {
    // The motorbike's fuel is kept in its HUD, not in a Gasoline component, so amount, bar and
    // panel flag are reset together here.
    if (bl::motorbike::BikeCameraHud* hud = bikeHud()) {
        show(hud->refuelPanel, false);
        hud->currentFuel = 100;
        hud->refuelPanelShown = false;
        if (hud->fuelBarImage) hud->fuelBarImage->setFillAmount(1);
    }
    engine().time().setTimeScale(1);
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Bike_Refill_After_Ad_Btn);
}

void GameController::BikeHealthAfterAds() {
    // The bike ridden is the one that crashed.
    bikeHandler* bike =
        CurrentActiveBike ? CurrentActiveBike->getComponent<bikeHandler>() : nullptr;
    // With no ridden bike, or one without a handler, the registered instance takes the refill; the
    // HUD below comes from that instance in either case.
    if (!bike) bike = bikeHandler::instance.get();
    if (bike) bike->bikeHealth = 100;
    if (bl::motorbike::BikeCameraHud* hud = bikeHud()) {
        show(hud->BikeHealthPanel, false);
        if (hud->healthBarImage) {
            // A refilled bike gives 100 / 100 = 1, a full bar; without any bike the same 100 is
            // used. The cast makes it a float division.
            hud->healthBarImage->setFillAmount(static_cast<float>(bike ? bike->bikeHealth : 100) /
                                               100);
        }
    }
    engine().time().setTimeScale(1);
    if (handler) handler->ShowInterstitialWithLoading();
    Analytics::Log(AnalyticsEvents::GP_Bike_Health_After_Ad_Btn);
}

}  // namespace game
