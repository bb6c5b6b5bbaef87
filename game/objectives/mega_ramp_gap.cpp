/*
 * Fails the level once when the player's car enters the trigger, unless the end was reached first;
 * the entry only schedules Failed, which does the work after a delay.
 */
#include "game/objectives/mega_ramp_gap.h"

#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/objectives/player_car_entered.h"
#include "game/objectives/ramp_complete.h"

namespace game {

void MegaRampGap::start() {
    handler = AdsManager::Instance;
    if (!results && GameController::instance)
        results = GameController::instance->gameObject().getComponent<MissionResults>();
}

void MegaRampGap::onEnable() {
    // Enabling the object again arms it for another fall.
    fell_ = false;
}

void MegaRampGap::onTriggerEnter(bl::Collider& other) {
    if (fell_ || !playerCarEntered(other) || (end && end->reached())) return;
    // Set before the delay starts, so further colliders of the same car cannot schedule a second
    // failure.
    fell_ = true;
    bl::logInfo("Fell into the gap. Level failed.");
    invoke("Failed", kFailDelay, &MegaRampGap::Failed);
}

void MegaRampGap::Failed() {
    if (handler) handler->ShowInterstitialWithLoading();
    if (results) {
        results->MissionFail();
        results->ResetLevel();
    }
}

}  // namespace game
