#pragma once

#include <memory>
#include <string>

#include "packages/ads/ad_network.h"
#include "packages/mediation/mediation_sdk.h"

namespace game {

class AdsManager;
class AdRequestFlow;
class AdRevenueReports;
class SignalSubscriptions;

// The full-screen units of both sources on the facade's slots: the ad network's three
// interstitials, rewarded and rewarded interstitial, loaded into their slots and emptied when
// their ad closes; the mediation interstitial and rewarded unit, reloaded after every show and
// retried after a failure with a growing delay of game time.
class FullScreenUnits {
  public:
    using Slot = std::shared_ptr<bl::ads::FullScreenAd> AdsManager::*;

    FullScreenUnits(AdsManager& ads, AdRequestFlow& flow, AdRevenueReports& revenue,
                    SignalSubscriptions& subscriptions)
        : ads_(ads), flow_(flow), revenue_(revenue), subscriptions_(subscriptions) {}

    // An interstitial unit: 1, 2 or 3.
    void requestInterstitial(int unit);
    void showInterstitial(int unit);
    void requestRewarded();
    void requestRewardedInterstitial();
    static bool loaded(const std::shared_ptr<bl::ads::FullScreenAd>& ad);

    void loadMediationInterstitial();
    void loadMediationRewarded();
    void setUpMediationInterstitial();
    void setUpMediationRewarded();

  private:
    void requestRewardedUnit(Slot slot, bl::ads::AdFormat format, const std::string& unit,
                             bool preloaded, const char* failure);
    // Retries with a growing delay, reloads after a show, and the revenue reports.
    void listenToMediationUnit(bl::mediation::FormatEvents& events, int& retries,
                               const char* reloadName, void (FullScreenUnits::*load)(), int adType);

    AdsManager& ads_;
    AdRequestFlow& flow_;
    AdRevenueReports& revenue_;
    SignalSubscriptions& subscriptions_;
};

}  // namespace game
