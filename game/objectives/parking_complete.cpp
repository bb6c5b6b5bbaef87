#include "game/objectives/parking_complete.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/state/save_data.h"
#include "game/state/show.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

void ParkingComplete::start() {
    if (Fill_parking) Fill_parking->setFillAmount(0);
    Adshandler = AdsManager::Instance;
}

bool ParkingComplete::isPlayersCar(const bl::Collider& other) const {
    if (other.isTrigger()) return false;
    const bl::Rigidbody* body = other.attachedRigidbody();
    if (!body || !body->gameObject().compareTag("Player")) return false;
    // Only the car the player drives: a parked police car pushed in does not park.
    const bl::carphysics::CarController* car =
        bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
    return car && &car->gameObject() == &body->gameObject();
}

void ParkingComplete::showBar(bool shown) {
    show(ParkingBar, shown);
}

bool ParkingComplete::barShown() const {
    return Fill_parking && Fill_parking->gameObject().activeInHierarchy();
}

void ParkingComplete::onTriggerEnter(bl::Collider& other) {
    if (OneTime || !isPlayersCar(other) || (game && game->PlayingMission)) return;
    CharStats* officer = CharStats::instance.get();
    Car = officer && officer->OutPos ? officer->OutPos->Rigidbody1 : nullptr;
    if (!Car) Car = other.attachedRigidbody();
    if (Fill_parking) Fill_parking->setFillAmount(0);
    showBar(true);
}

void ParkingComplete::onTriggerStay(bl::Collider& other) {
    if (OneTime || !isPlayersCar(other) || (game && game->PlayingMission)) return;
    if (!Once) {
        Timer = true;
        Once = true;
        // A stay that began in a mission, or before the bar came up, brings it up now.
        if (!barShown()) showBar(true);
    }
    if (Fill_parking && Fill_parking->fillAmount() >= 1) {
        time = 0;
        OneTime = true;
        Timer = false;
        if (Car) Car->setIsKinematic(true);
        show(winFx, true);
        invoke("Com", kPaySeconds, &ParkingComplete::Com);
    }
}

void ParkingComplete::update() {
    if (!Timer || !barShown()) return;
    // A car rolling through the bay has not parked: the bar fills while it stands.
    if (Car) {
        const bl::Vector3 v = Car->velocity();
        if (v.x * v.x + v.z * v.z > kStillSpeed * kStillSpeed) return;
    }
    Fill_parking->setFillAmount(Fill_parking->fillAmount() +
                                kFillPerSecond * engine().time().deltaTime());
}

void ParkingComplete::onTriggerExit(bl::Collider& other) {
    // Only the player's car leaving empties the bar: a passing car does not.
    if (!isPlayersCar(other) || OneTime) return;
    Timer = false;
    if (Fill_parking) Fill_parking->setFillAmount(0);
    showBar(false);
    Once = false;
}

void ParkingComplete::Com() {
    showBar(false);
    if (game) show(game->Game_Elements.levelCompleteText, false);
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + kReward);
    invoke("CompletePanel", kPanelSeconds, &ParkingComplete::CompletePanel);
}

void ParkingComplete::CompletePanel() {
    // The panel and its MREC first: asked after the interstitial, the MREC would be taken
    // down again when the ad's loading panel gives the screen back.
    AfterAd();
    if (Adshandler) Adshandler->ShowInterstitialWithLoading();
}

void ParkingComplete::AfterAd() {
    if (Adshandler) Adshandler->ShowMediumRect();
    if (game) show(game->Game_Elements.levelCompleteText, false);
    if (results) show(results->ParkComple, true);
    if (Car) Car->setIsKinematic(false);
    show(winFx, false);
    show(ParkingPoint, false);
    showBar(false);
    if (Fill_parking) Fill_parking->setFillAmount(0);
}

}  // namespace game
