/*
 * Loads full-screen ads by two paths. An ad-network request names a facade slot by pointer to
 * member; its load callback puts the ad in that slot and hooks the ad's closed signal, which
 * empties the slot and may request the next ad. Mediation ads have no slot here: the set-up
 * methods subscribe to the SDK's events first, then start the first load, and those events drive
 * each later load. Callbacks that can run late hold a reference to the facade and check it before
 * touching anything else.
 */
#include "game/ads/full_screen_units.h"

#include <algorithm>
#include <cmath>

#include "game/ads/ad_request_flow.h"
#include "game/ads/ad_revenue_reports.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/ads_manager.h"
#include "game/ads/signal_subscriptions.h"
#include "game/state/editor_logger.h"

namespace game {

using bl::ads::AdFormat;

namespace {

// Pairs a slot with its ad unit id as pointers to members, so the same request and show code
// serves each unit and reads the id when the request is made.
struct InterstitialUnit {
    FullScreenUnits::Slot slot;
    std::string AdsManager::*id;
};

const InterstitialUnit kInterstitialUnits[] = {
    {&AdsManager::admobInterstitial, &AdsManager::admobInterstitialAdUnitId},
    {&AdsManager::admobInterstitial2, &AdsManager::admobInterstitialAdUnitId2},
    {&AdsManager::admobInterstitial3, &AdsManager::admobInterstitialAdUnitId3},
};

// Maps the 1-based unit to the table: 1 gives index 0 and 3 gives index 2, while 0 or 4 gives
// null, on which callers do nothing.
const InterstitialUnit* interstitialUnit(int unit) {
    return unit >= 1 && unit <= 3 ? &kInterstitialUnits[unit - 1] : nullptr;
}

// Destroys the closed ad and empties its slot, unless a fresh ad has taken it meanwhile.
void emptySlot(AdsManager& ads, FullScreenUnits::Slot slot,
               const std::weak_ptr<bl::ads::FullScreenAd>& closed) {
    // The weak pointer may have expired by now, in which case there is nothing left to destroy.
    if (auto shown = closed.lock()) shown->destroy();
    if (ads.*slot == closed.lock()) ads.*slot = nullptr;
}

}  // namespace

bool FullScreenUnits::loaded(const std::shared_ptr<bl::ads::FullScreenAd>& ad) {
    return ad && ad->canShow();
}

// Closing an ad requests its successor, so one call keeps the unit supplied until a load fails.
// Without a network or with an unknown unit, nothing is requested.
void FullScreenUnits::requestInterstitial(int unit) {
    const InterstitialUnit* u = interstitialUnit(unit);
    auto* net = ad_sdks::network(ads_);
    if (!u || !net) return;
    bl::Ref<AdsManager> self(ads_);
    Slot slot = u->slot;
    net->load(AdFormat::Interstitial, ads_.*u->id,
              [this, self, slot, unit](std::shared_ptr<bl::ads::FullScreenAd> ad,
                                       const bl::ads::AdError& error) {
                  if (!self) return;
                  if (error.code != 0 || !ad) {
                      // Not retried: the unit stays empty until the next start.
                      EditorLogger::Log("AdMob Interstitial Failed to Load: " + error.message);
                      return;
                  }
                  // An ad still in the slot is destroyed before its pointer is overwritten.
                  if (ads_.*slot) (ads_.*slot)->destroy();
                  ads_.*slot = ad;
                  // The handler is stored in the ad's own signal, so a shared pointer captured
                  // there would make the ad keep itself alive.
                  std::weak_ptr<bl::ads::FullScreenAd> weak = ad;
                  ad->closed.add([this, self, slot, unit, weak] {
                      if (!self) return;
                      emptySlot(ads_, slot, weak);
                      requestInterstitial(unit);
                  });
              });
}

void FullScreenUnits::showInterstitial(int unit) {
    const InterstitialUnit* u = interstitialUnit(unit);
    if (u && loaded(ads_.*u->slot)) (ads_.*u->slot)->show();
}

void FullScreenUnits::requestRewarded() {
    requestRewardedUnit(&AdsManager::admobRewardedAd, AdFormat::Rewarded,
                        ads_.admobRewardedAdUnitId, ads_.UsePreLoadRewarded,
                        "AdMob Rewarded Failed to Load: ");
}

void FullScreenUnits::requestRewardedInterstitial() {
    requestRewardedUnit(&AdsManager::admobRewardedInterstitialAd, AdFormat::RewardedInterstitial,
                        ads_.admobRewardedInterstitialAdUnitId, ads_.UsePreLoadRewardedInterstitial,
                        "AdMob Rewarded Interstitial Failed to Load: ");
}

// The preloaded flag is taken as it stood at the request, while the closed handler reads the
// facade's flags afresh. The failure text is kept as a bare pointer, so it must outlive the load,
// as the callers' string literals do.
void FullScreenUnits::requestRewardedUnit(Slot slot, AdFormat format, const std::string& unit,
                                          bool preloaded, const char* failure) {
    auto* net = ad_sdks::network(ads_);
    if (!net) return;
    bl::Ref<AdsManager> self(ads_);
    net->load(format, unit,
              [this, self, slot, format, preloaded, failure](
                  std::shared_ptr<bl::ads::FullScreenAd> ad, const bl::ads::AdError& error) {
                  if (!self) return;
                  if (error.code != 0 || !ad) {
                      EditorLogger::Log(failure + error.message);
                      return;
                  }
                  if (ads_.*slot) (ads_.*slot)->destroy();
                  ads_.*slot = ad;
                  // Loaded on demand while a request waits: show it a second later rather than
                  // at the end of the long wait.
                  if (!preloaded) flow_.dispatchWaitingAfter(AdsManager::kEarlyDispatchDelay);
                  std::weak_ptr<bl::ads::FullScreenAd> weak = ad;
                  ad->closed.add([this, self, slot, format, weak] {
                      if (!self) return;
                      emptySlot(ads_, slot, weak);
                      // Without preloading the slot stays empty after the close, until another
                      // request is made.
                      if (format == AdFormat::Rewarded && ads_.UsePreLoadRewarded) {
                          requestRewarded();
                      } else if (format == AdFormat::RewardedInterstitial &&
                                 ads_.UsePreLoadRewardedInterstitial) {
                          requestRewardedInterstitial();
                      }
                  });
              });
}

// The outcome comes through the listeners added at set-up, not through this call.
void FullScreenUnits::loadMediationInterstitial() {
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->load(AdFormat::Interstitial, ads_.maxID.InterstitialadUnitId);
}

void FullScreenUnits::loadMediationRewarded() {
    if (auto* sdk = ad_sdks::mediation(ads_))
        sdk->load(AdFormat::Rewarded, ads_.maxID.RewardadUnitId);
}

// The retry counter is captured by reference, so it must outlive the subscriptions; the callers
// pass fields of the facade.
void FullScreenUnits::listenToMediationUnit(bl::mediation::FormatEvents& e, int& retries,
                                            const char* reloadName, void (FullScreenUnits::*load)(),
                                            int adType) {
    using Info = bl::mediation::AdInfo;
    using Error = bl::mediation::ErrorInfo;
    subscriptions_.listen(e.loaded, [&retries](const std::string&, const Info&) { retries = 0; });
    subscriptions_.listen(
        e.loadFailed, [this, &retries, reloadName, load](const std::string&, const Error&) {
            // 2, 4, 8, 16, 32, 64, then 64 s of game time for every later failure.
            ++retries;
            // The counter is raised first, so the third failure in a row waits 2^3 = 8 seconds.
            // Only the exponent is capped; the counter goes on rising until a load succeeds.
            double delay = std::pow(2.0, std::min(6, retries));
            bl::Ref<AdsManager> self(ads_);
            ads_.invoke(reloadName, static_cast<float>(delay), [this, self, load] {
                if (self) (this->*load)();
            });
        });
    // A failed display and a closed ad both use up the loaded ad, so the next load starts at once
    // and leaves the retry counter alone.
    subscriptions_.listen(e.displayFailed, [this, load](const std::string&, const Error&,
                                                        const Info&) { (this->*load)(); });
    subscriptions_.listen(e.hidden,
                          [this, load](const std::string&, const Info&) { (this->*load)(); });
    subscriptions_.listen(e.revenuePaid, [this, adType](const std::string&, const Info& info) {
        revenue_.fullScreenPaid(info, adType);
    });
}

// Call once: a second call would add the listeners again, and one failure would then raise the
// counter twice. Listening comes before loading so that the first result is heard.
void FullScreenUnits::setUpMediationInterstitial() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) return;
    listenToMediationUnit(sdk->interstitial, ads_.retryAttempt, "LoadMaxInterstitial",
                          &FullScreenUnits::loadMediationInterstitial,
                          AdRevenueReports::kInterstitial);
    loadMediationInterstitial();
}

void FullScreenUnits::setUpMediationRewarded() {
    auto* sdk = ad_sdks::mediation(ads_);
    if (!sdk) return;
    listenToMediationUnit(sdk->rewarded, ads_.Reward_retryAttempt, "LoadMaxRewardedAd",
                          &FullScreenUnits::loadMediationRewarded, AdRevenueReports::kRewarded);
    subscriptions_.listen(sdk->receivedReward, [](const std::string&, const bl::mediation::Reward&,
                                                  const bl::mediation::AdInfo&) {
        // The callback is taken out and the static field cleared before it runs. A repeated reward
        // event then finds nothing to call, and a new callback set from inside this one is not
        // wiped afterwards.
        AdsManager::RewardCallback reward = std::move(AdsManager::NotifyReward);
        AdsManager::NotifyReward = nullptr;
        if (reward) reward();
    });
    loadMediationRewarded();
}

}  // namespace game
