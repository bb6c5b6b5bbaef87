#pragma once

#include <array>

#include "engine/core/component.h"

namespace game {

class AdsManager;

// The store screen: four tabs, and a cash video and a gem video.
class IAP_StoreManager : public bl::Component {
  public:
    static constexpr int kTabs = 4;
    static constexpr int kVideoCash = 500;
    static constexpr int kVideoGems = 10;

    std::array<bl::Ref<bl::GameObject>, kTabs> Glow;
    std::array<bl::Ref<bl::GameObject>, kTabs> Panels;
    bl::Ref<AdsManager> Handler;

    void SelectPanel(int K);
    void WatchVideoStoreCoin();
    void WatchVideoStoreGem();
    void CoinAfterAd();
    void GemAfterAd();
    void addCoins(int coins);
    void addGems(int gems);

    void start() override;
};

}  // namespace game
