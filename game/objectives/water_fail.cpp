/*
 * Returns whatever falls into the water to the spawn point and shows the defeat panel. A car is
 * also held still until its release, while the officer, helicopter or motorbike is simply put
 * back. The panel then closes in one of three ways: by a timer, by a rewarded video through
 * ResetCar, or by giving up through waterfail. Onetime_ marks a close as pending, so repeated
 * falls do not stack timers.
 */
#include "game/objectives/water_fail.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/place_at.h"
#include "game/state/show.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace cp = bl::carphysics;

namespace game {

namespace {

void setKinematic(cp::CarController* car, bool kinematic) {
    // A missing car or one without a body is passed over, so callers need no check of their own.
    if (bl::Rigidbody* body = car ? car->body() : nullptr) body->setIsKinematic(kinematic);
}

}  // namespace

cp::CarController* waterFail::carController() const {
    return car_ ? car_->getComponent<cp::CarController>() : nullptr;
}

void waterFail::start() {
    if (!AdsHandler) AdsHandler = AdsManager::Instance;
    if (!game) game = GameController::instance;
}

void waterFail::onTriggerEnter(bl::Collider& other) {
    // The spawn point is checked here because putBack dereferences it without a test.
    if (other.isTrigger() || !spawnPoint) return;
    GameController* g = game.get();
    bl::GameObject& hit = other.gameObject();
    const std::string& tag = hit.tag();
    cp::CarPhysics& package = cp::CarPhysics::of(engine());
    cp::CarController* driven = package.activePlayerVehicle();
    // A "Player" collider hit while no vehicle is driven skips this branch, and goes on to the
    // officer and vehicle checks below.
    if (tag == "Player" && driven) {
        cp::CarController* car = hit.getComponentInParent<cp::CarController>();
        if (!car) return;
        car_ = &car->gameObject();
        const bl::Transform& at = spawnPoint->transform();
        // The fall's speed is not kept: released, the car would be thrown down at the quay.
        cp::CarPhysics::transport(*car, at.position(), at.rotation(), true);
        show(Defeat_panel, true);
        engine().time().setTimeScale(1);
        // Held after the move, so the car rests at the spawn point until DefeatAd or AfterAd
        // releases it.
        setKinematic(car, true);
        schedule("DefeatAd", &waterFail::DefeatAd);
        return;
    }
    if (!g) return;
    bl::GameObject* thing = nullptr;
    // The walking officer is the controller's CharPlayer, whatever his tag.
    const bool officer = tag == "Character" || (g->CharPlayer && &hit == g->CharPlayer.get());
    // While a vehicle is driven the officer is not moved on his own.
    if (officer && !driven) {
        thing = g->CharPlayer.get();
    } else if (tag == "Helicopter") {
        thing = g->HelicopterModel.get();
    } else if (tag == "MotorCycle") {
        thing = g->CurrentActiveBike.get();
    }
    // An unrecognised object, or one the controller has no reference for, brings up no panel.
    if (!thing) return;
    show(Defeat_panel, true);
    putBack(*thing);
    schedule("CharactorRespan", &waterFail::CharactorRespan);
}

void waterFail::putBack(bl::GameObject& thing) {
    placeAt(thing, *spawnPoint);
}

void waterFail::schedule(const char* step, void (waterFail::*fn)()) {
    // A second fall before the close is still put back, but the timer already running serves for
    // both.
    if (Onetime_) return;
    invoke(step, kPanelSeconds, fn);
    Onetime_ = true;
}

void waterFail::closePanel() {
    show(Defeat_panel, false);
    if (AdsHandler) AdsHandler->ShowInterstitialWithLoading();
    // Cleared so that the next fall can schedule its own close.
    Onetime_ = false;
}

void waterFail::release() {
    // Before any car has fallen in, car_ is empty and this does nothing.
    setKinematic(carController(), false);
}

void waterFail::DefeatAd() {
    closePanel();
    release();
}

void waterFail::CharactorRespan() {
    closePanel();
}

void waterFail::ResetCar() {
    // The video takes the place of the timed close: one advertisement, not two.
    cancelInvoke("DefeatAd");
    cancelInvoke("CharactorRespan");
    if (!AdsHandler) {
        AfterAd();
        return;
    }
    // The component may be gone by the time the video ends, so the callback tests this reference
    // before using it.
    bl::Ref<waterFail> self(this);
    AdsHandler->ShowRewardedWithLoading(
        [self] {
            if (self) self->AfterAd();
        },
        false);
}

void waterFail::AfterAd() {
    show(Defeat_panel, false);
    release();
    Onetime_ = false;
}

void waterFail::waterfail() {
    // Both timed closes are dropped, or one could show a second interstitial before the mission
    // fails.
    cancelInvoke("DefeatAd");
    cancelInvoke("CharactorRespan");
    show(Defeat_panel, false);
    if (AdsHandler) AdsHandler->ShowInterstitialWithLoading();
    invoke("FailWat", kGiveUpDelay, &waterFail::FailWat);
}

void waterFail::FailWat() {
    Onetime_ = false;
    // Unlike the game controller, the results are not looked up in start; they must be assigned
    // for the mission to fail.
    if (results) {
        results->MissionFail();
    } else {
        bl::logWarning("waterFail: no mission results to fail");
    }
}

}  // namespace game
