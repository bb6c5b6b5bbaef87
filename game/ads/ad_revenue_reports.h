#pragma once

#include <string>

#include "packages/ads/ad_network.h"
#include "packages/mediation/mediation_types.h"

namespace game {

class AdsManager;

// The reports of paid impressions: the cloud "ad_impression" report of every mediation unit,
// and the attribution report with its ad type code, counted per format on the facade.
class AdRevenueReports {
  public:
    // Attribution ad type codes.
    static constexpr int kAppOpen = 0;
    static constexpr int kRewarded = 1;
    static constexpr int kInterstitial = 3;
    static constexpr int kBanner = 5;
    static constexpr int kMediumRect = 10;

    explicit AdRevenueReports(AdsManager& ads) : ads_(ads) {}

    // A paid impression of a mediation full-screen unit: both reports.
    void fullScreenPaid(const bl::mediation::AdInfo& info, int adType);
    // A paid impression of the mediation banner or MREC: the cloud report, and the attribution
    // report when banner revenue is reported.
    void bannerPaid(const bl::mediation::AdInfo& info, int adType);
    // A paid impression of an ad-network banner or MREC (`unit` is the one paid).
    void networkBannerPaid(const std::string& unit, const bl::ads::AdValue& value);

  private:
    void attribution(const bl::mediation::AdInfo& info, int adType);

    AdsManager& ads_;
};

}  // namespace game
