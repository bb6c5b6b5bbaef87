/*
 * Refreshes one balance label from SaveData on enable, then again on each write notice until
 * disable. awake must bind the database first, since updateCash does nothing without it.
 */
#include "game/state/cash_update.h"

#include <string>

#include "game/state/save_data.h"

namespace game {

void CashUpdate::updateCash() {
    if (!database) return;
    if (cash) {
        if (CashText) CashText->text = std::to_string(database->Coins());
    } else if (gems) {
        if (GemsText) GemsText->text = std::to_string(database->Gems());
    }
}

void CashUpdate::awake() {
    database = SaveData::instance;
}

void CashUpdate::onEnable() {
    updateCash();
    if (cash) {
        subscription_ = SaveData::allCashUpdate.add([this] { updateCash(); });
        subscribedToCash_ = true;
    } else if (gems) {
        subscription_ = SaveData::allGemsUpdate.add([this] { updateCash(); });
        subscribedToCash_ = false;
    }
}

void CashUpdate::start() {
    updateCash();
}

void CashUpdate::onDisable() {
    updateCash();
    if (subscription_ == 0) return;
    // Goes by what onEnable recorded, not by the flags, so flipping cash or gems while enabled
    // still removes the listener from the signal that holds it.
    if (subscribedToCash_) {
        SaveData::allCashUpdate.remove(subscription_);
    } else {
        SaveData::allGemsUpdate.remove(subscription_);
    }
    subscription_ = 0;
}

}  // namespace game
