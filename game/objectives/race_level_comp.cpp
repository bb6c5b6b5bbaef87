/*
 * Settles a race by the order in which the cars cross a trigger, then plays the outcome as a chain
 * of delayed steps. The entered flags record who has crossed, and levelEnded_ lets a single
 * outcome start. A win runs Com, CompletePanel and AfterAd; a loss runs Failed and AfetrAdFailed.
 * Both chains end by resetting the level through the mission results.
 */
#include "game/objectives/race_level_comp.h"

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/state/save_data.h"
#include "game/state/show.h"

namespace game {

namespace {

const bl::GameObject& bodyOf(const bl::Collider& c) {
    // A collider without a rigid body stands for itself, so its own object's tag is the one
    // tested.
    const bl::Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

}  // namespace

void RaceLevelComp::start() {
    handler = AdsManager::Instance;
    if (!game) game = GameController::instance;
    if (!results && game) results = game->gameObject().getComponent<MissionResults>();
}

void RaceLevelComp::onTriggerEnter(bl::Collider& other) {
    const bl::GameObject& body = bodyOf(other);
    // A car's own entry zone is tagged like the car; only the car's body counts.
    if (&body != &other.gameObject() && other.isTrigger()) return;
    if (body.tag() == "Player") {
        playerEntered_ = true;
        if (!aiEntered_) {
            bl::logInfo("Player entered first. Level won.");
            if (!levelEnded_) win();
        } else {
            bl::logInfo("Player entered after AI. Level failed.");
            if (!levelEnded_) fail();
        }
    } else if (body.tag() == "AI") {
        // Later computer drivers change nothing: the first one across has already settled whether
        // the player can still win.
        if (aiEntered_) return;
        aiEntered_ = true;
        if (!playerEntered_) {
            bl::logInfo("AI entered first. Waiting for player.");
        } else {
            bl::logInfo("AI entered after Player. Level failed.");
            if (!levelEnded_) fail();
        }
    }
}

void RaceLevelComp::win() {
    // Set before the delay, so a crossing during the 1.5 s wait cannot start a second outcome.
    levelEnded_ = true;
    bl::logInfo("Level won!");
    invoke("Com", 1.5f, &RaceLevelComp::Com);
}

void RaceLevelComp::fail() {
    levelEnded_ = true;
    bl::logInfo("Level failed!");
    invoke("Failed", 1.5f, &RaceLevelComp::Failed);
}

void RaceLevelComp::Com() {
    if (game) show(game->Game_Elements.levelCompleteText, false);
    // The prize is paid before the advertisement step, 1.5 s after the crossing; the panel follows
    // 3 s later, at 4.5 s.
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + kPrize);
    invoke("CompletePanel", 3, &RaceLevelComp::CompletePanel);
}

void RaceLevelComp::CompletePanel() {
    // Without an ads manager the chain goes straight on to the panel.
    if (handler) handler->ShowInterstitialWithLoading();
    AfterAd();
}

void RaceLevelComp::AfterAd() {
    if (game) show(game->Game_Elements.levelCompleteText, false);
    if (results) show(results->ParkComple, true);
    show(RacingTrack, false);
    if (results) results->ResetLevel();
}

void RaceLevelComp::Failed() {
    if (handler) handler->ShowInterstitialWithLoading();
    AfetrAdFailed();
}

void RaceLevelComp::AfetrAdFailed() {
    if (results) {
        results->MissionFail();
        results->ResetLevel();
    }
}

}  // namespace game
