/*
 * Shows one store tab at a time and pays cash or gems for watched videos. A WatchVideo method
 * hands the ads manager a callback; when it runs, the matching AfterAd method adds a fixed amount
 * to the balance in SaveData and logs an event.
 */
#include "game/rewards/iap_store_manager.h"

#include "game/ads/ads_manager.h"
#include "game/frontend/front_end_sound.h"
#include "game/services/analytics.h"
#include "game/state/save_data.h"

namespace game {

void IAP_StoreManager::start() {
    Handler = AdsManager::Instance;
    SelectPanel(0);
}

void IAP_StoreManager::SelectPanel(int K) {
    // A bad index leaves the current tab showing instead of hiding all four.
    if (K < 0 || K >= kTabs) return;
    for (int i = 0; i < kTabs; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (Glow[at]) Glow[at]->setActive(i == K);
        if (Panels[at]) Panels[at]->setActive(i == K);
    }
}

void IAP_StoreManager::WatchVideoStoreCoin() {
    if (!Handler) return;
    bl::Ref<IAP_StoreManager> self(this);
    Handler->ShowRewardedWithLoading(
        [self] {
            // Tested because the store screen can be gone by the time the video ends.
            if (self) self->CoinAfterAd();
        },
        true);
}

void IAP_StoreManager::WatchVideoStoreGem() {
    if (!Handler) return;
    bl::Ref<IAP_StoreManager> self(this);
    Handler->ShowRewardedWithLoading(
        [self] {
            if (self) self->GemAfterAd();
        },
        true);
}

void IAP_StoreManager::CoinAfterAd() {
    addCoins(kVideoCash);
    Analytics::Log(AnalyticsEvents::MM_Store_Video_Cash_Btn);
}

void IAP_StoreManager::GemAfterAd() {
    addGems(kVideoGems);
    // The gem video reports under the cash video's name.
    Analytics::Log(AnalyticsEvents::MM_Store_Video_Cash_Btn);
}

void IAP_StoreManager::addCoins(int coins) {
    SaveData& data = SaveData::Instance();
    // The balance is read first because setCoins is given the new total, not the increase.
    data.setCoins(data.Coins() + coins);
}

void IAP_StoreManager::addGems(int gems) {
    SaveData& data = SaveData::Instance();
    data.setGems(data.Gems() + gems);
}

}  // namespace game
