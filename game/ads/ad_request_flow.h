#pragma once

#include "game/ads/ad_request.h"

namespace game {

class AdsManager;
class AppOpenPacing;
class BannerLayout;
class FullScreenUnits;

// A full-screen request from the screen that asks for it to the ad on the screen: the
// conditions of an interstitial, the freeze behind the loading panel for a wait of real time
// (or the no-internet panel), the dispatch that shows the format asked for, and the
// interstitial and rewarded decisions between the two sources.
//
// The wait's timer carries the request it serves. A request made while another waits takes
// its place (only the latest is shown and rewarded) and waits its own wait; the timer of the
// replaced one then finds it is no longer the one waiting and does nothing.
//
// The time scale and volume of the game are saved by the first request of an overlapping run
// and held until the panel closes, so a later request cannot save the frozen values. While the
// no-internet panel holds the game for a request, only the panel's close gives it back.
class AdRequestFlow {
  public:
    AdRequestFlow(AdsManager& ads, BannerLayout& banners, FullScreenUnits& units,
                  AppOpenPacing& appOpen)
        : ads_(ads), banners_(banners), units_(units), appOpen_(appOpen) {}

    // The interstitial conditions (cool-down, ad-free period, master switch, the source's
    // switch); an accepted request restarts the cool-down.
    bool acceptInterstitial(bool sourceAllowed);
    void requestInterstitial(ADType format, float wait);
    void requestRewarded(OnceReward onReward, bool fallbackToInterstitial);
    void requestNetworkRewarded(OnceReward onReward);
    void requestRewardedInterstitial(OnceReward onReward);

    // The freeze and wait before the ad, for the request recorded on the facade.
    void waitBeforeAd(float delay);
    // Shows the waiting request now, or `delay` seconds of real time from now.
    void dispatchWaiting();
    void dispatchWaitingAfter(float delay);

    void showInterstitial();
    void showRewarded(const OnceReward& onReward);
    void showNetworkRewarded(const OnceReward& onRewarded);
    void showRewardedInterstitial(const OnceReward& onReward);
    void showMediationInterstitial();
    void showMediationRewarded(const OnceReward& callback);

    void showNoInternetPanel();
    void hideNoInternetPanel();
    void openWifiSettings();
    void showLoadingPanel();
    void hideLoadingPanel();

  private:
    void record(ADType format, OnceReward onReward);
    void schedule(AdRequest request, float delay);
    void dispatch(const AdRequest& request);
    void restoreAfterAd();

    AdsManager& ads_;
    BannerLayout& banners_;
    FullScreenUnits& units_;
    AppOpenPacing& appOpen_;
    int lastSerial_ = 0;
    int waitingSerial_ = 0;  // the request behind the loading panel, 0 when none waits
    bool restoreHeld_ = false;
    bool heldByNoInternetPanel_ = false;
};

}  // namespace game
