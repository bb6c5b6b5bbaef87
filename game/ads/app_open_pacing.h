#pragma once

namespace game {

class AdsManager;
class AdRevenueReports;
class BannerLayout;
class SignalSubscriptions;

// App-open ads and the pacing that keeps them away from every other ad: each ad shown and
// each app-open event starts a 5-second block of real time, blocks overlap, and an app-open
// ad may show only while none runs. While an app-open ad is up the banners are hidden, and
// afterwards the layout that was on screen comes back.
class AppOpenPacing {
  public:
    AppOpenPacing(AdsManager& ads, BannerLayout& banners, AdRevenueReports& revenue,
                  SignalSubscriptions& subscriptions)
        : ads_(ads), banners_(banners), revenue_(revenue), subscriptions_(subscriptions) {}

    // Starts a 5-second block.
    void block();
    // Back from the background: the resume rule.
    void resume();
    void showMediationAd();
    void showNetworkAd();
    void requestNetworkAd();
    void hideBanners();
    void restoreBanners();
    void loadMediationAd();
    void setUpMediationAd();
    void showMediationAdIfReady();

  private:
    AdsManager& ads_;
    BannerLayout& banners_;
    AdRevenueReports& revenue_;
    SignalSubscriptions& subscriptions_;
    // The banners are hidden for the ad-network app-open ad on the screen and the layout to
    // restore is recorded: its impression must not hide (and forget) them again.
    bool bannersHiddenForNetworkAd_ = false;
};

}  // namespace game
