#pragma once

#include <vector>

#include "game/ads/banner_type.h"
#include "packages/ads/ad_network.h"

namespace game {

class AdsManager;
class AdRevenueReports;
class SignalSubscriptions;

// The two banner layouts on the facade's fields: the top banners, or one top banner with a
// medium rectangle (MREC). The ad network's two banners and MREC are created on first use and
// never destroyed; the mediation banner and MREC take over once they report loaded. Any
// top-banner request suppresses the ad-network MREC and only an MREC-layout request lifts the
// suppression, so an MREC arriving after the player left its layout is hidden on arrival.
class BannerLayout {
  public:
    BannerLayout(AdsManager& ads, AdRevenueReports& revenue, SignalSubscriptions& subscriptions)
        : ads_(ads), revenue_(revenue), subscriptions_(subscriptions) {}

    void showTopBanners();
    void showMediumRectLayout();
    void showNetworkTopBanners();
    void hideMediumRects();
    void hideAll();

    void showBanner1();
    void hideBanner1();
    void createBanner1();
    void showBanner2();
    void hideBanner2();
    void createBanner2();
    void showNetworkMediumRect();
    void hideNetworkMediumRect();
    void createNetworkMediumRect();

    void showMediationBanner();
    void hideMediationBanner();
    void showMediationMediumRect();
    void hideMediationMediumRect();
    void setUpMediationBanner();
    void setUpMediationMediumRect();

    static bl::ads::AdSize sizeOf(BannerType type);
    // Every banner and medium rectangle on the screen, in pixels.
    std::vector<bl::Rect> framesOnScreen() const;

  private:
    // The mediation banner serves both layouts.
    bool mediationBannerServes() const;

    AdsManager& ads_;
    AdRevenueReports& revenue_;
    SignalSubscriptions& subscriptions_;
};

}  // namespace game
