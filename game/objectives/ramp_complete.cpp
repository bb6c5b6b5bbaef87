/*
 * Three finish triggers that react only to the body of the player's car. RampComplete runs its own
 * sequence: it holds the car, pays the prize, opens the panel and lets the car go. RampCheck and
 * MegaRampLevelComp instead wait a moment and hand the completion to the mission results.
 */
#include "game/objectives/ramp_complete.h"

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "game/ads/ads_manager.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/objectives/mega_ramp_gap.h"
#include "game/objectives/player_car_entered.h"
#include "game/state/save_data.h"
#include "game/state/show.h"

namespace game {

bl::Ref<RampCheck> RampCheck::Instance;

namespace {

// A reference that was set wins; otherwise the results are looked up on the game controller's
// object at the time of the call. The answer is null when there is no controller.
MissionResults* resultsOf(const bl::Ref<MissionResults>& given) {
    if (given) return given.get();
    GameController* game = GameController::instance.get();
    return game ? game->gameObject().getComponent<MissionResults>() : nullptr;
}

}  // namespace

void RampComplete::start() {
    handler = AdsManager::Instance;
    if (!game) game = GameController::instance;
    if (!results) results = resultsOf(results);
}

void RampComplete::onTriggerEnter(bl::Collider& other) {
    if (!playerCarEntered(other)) return;
    if (CharStats* officer = CharStats::instance.get(); officer && officer->OutPos) {
        Car = officer->OutPos->Rigidbody1;
    }
    if (OneTime) return;
    bl::logInfo("Com");
    // Set before the delayed steps, so a second collider of the same car or a later entry cannot
    // pay the prize again.
    OneTime = true;
    if (Car) Car->setIsKinematic(true);
    // The coins come 0.5 s after the landing and the panel step a second after that, at 1.5 s.
    invoke("Com", 0.5f, &RampComplete::Com);
}

void RampComplete::Com() {
    if (game) show(game->Game_Elements.levelCompleteText, false);
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + kPrize);
    invoke("CompletePanel", 1, &RampComplete::CompletePanel);
}

void RampComplete::CompletePanel() {
    if (handler) handler->ShowInterstitialWithLoading();
    AfterAd();
}

void RampComplete::AfterAd() {
    if (game) show(game->Game_Elements.levelCompleteText, false);
    if (results) show(results->ParkComple, true);
    // Ends the hold begun in onTriggerEnter; until this step the car stays kinematic.
    if (Car) Car->setIsKinematic(false);
}

void RampCheck::start() {
    Instance = this;
}

void RampCheck::onTriggerEnter(bl::Collider& other) {
    if (!playerCarEntered(other)) return;
    InAirStunt = true;
    invoke("Comp", TimeToComplete, &RampCheck::Comp);
}

void RampCheck::Comp() {
    if (MissionResults* r = resultsOf(results)) r->levelCompleted();
}

void MegaRampLevelComp::start() {}

void MegaRampLevelComp::onEnable() {
    // Each enabling starts the level as not yet reached.
    reached_ = false;
}

void MegaRampLevelComp::onTriggerEnter(bl::Collider& other) {
    // A car that fell is turned away before the mark is set, so its entry neither changes
    // reached() nor schedules a completion. With no gap assigned, every entry of the player's car
    // counts.
    if (!playerCarEntered(other) || (gap && gap->fell())) return;
    reached_ = true;
    invoke("Comp", 1, &MegaRampLevelComp::Comp);
}

void MegaRampLevelComp::Comp() {
    if (MissionResults* r = resultsOf(results)) r->levelCompleted();
}

}  // namespace game
