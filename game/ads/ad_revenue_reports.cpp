/*
 * Turns paid ad impressions into cloud and attribution reports and keeps a running count per
 * format on the facade. Mediation impressions go to the cloud first and then, for banners only if
 * ReportBannerRevenue is set, to attribution; network banners send attribution alone. The count
 * follows the attribution report, so a banner impression that is not reported there is not counted
 * either.
 */
#include "game/ads/ad_revenue_reports.h"

#include "game/ads/ads_manager.h"
#include "game/services/fire_base_event.h"
#include "game/state/editor_logger.h"

namespace game {

namespace {

// The counter of each attribution ad type and its diagnostic line.
int& counterOf(AdsManager& ads, int adType) {
    switch (adType) {
        case AdRevenueReports::kAppOpen:
            return ads.AppOpenImpressionCount;
        case AdRevenueReports::kRewarded:
            return ads.RewardedImpressionCount;
        case AdRevenueReports::kInterstitial:
            return ads.InterstitialImpressionCount;
        case AdRevenueReports::kMediumRect:
            return ads.MediumRectImpressionCount;
        default:
            // kBanner has no case of its own, so it and any unlisted code count as a banner. The
            // default in lineOf has to agree, or the log would name another format than the one
            // counted.
            return ads.BannerImpressionCount;
    }
}

const char* lineOf(int adType) {
    switch (adType) {
        case AdRevenueReports::kAppOpen:
            return "AppOpen ad record an impression";
        case AdRevenueReports::kRewarded:
            return "Rewarded ad record an impression";
        case AdRevenueReports::kInterstitial:
            return "Interstitial ad record an impression";
        case AdRevenueReports::kMediumRect:
            return "Medium Rectangle ad record an impression";
        default:
            return "Banner ad record an impression";
    }
}

void count(AdsManager& ads, int adType) {
    int& counter = counterOf(ads, adType);
    ++counter;
    EditorLogger::Log(lineOf(adType) + std::to_string(counter));
}

}  // namespace

void AdRevenueReports::fullScreenPaid(const bl::mediation::AdInfo& info, int adType) {
    FireBase_Event::ReportImpressionToCloud(info);
    attribution(info, adType);
}

void AdRevenueReports::bannerPaid(const bl::mediation::AdInfo& info, int adType) {
    FireBase_Event::ReportImpressionToCloud(info);
    if (ads_.ReportBannerRevenue) attribution(info, adType);
}

void AdRevenueReports::networkBannerPaid(const std::string& unit, const bl::ads::AdValue& value) {
    if (!ads_.ReportBannerRevenue) return;
    // Millionths become thousandths: 2500 micros give 2.5. The cast comes before the division to
    // keep the fraction, which integer division would cut to 2.
    FireBase_Event::ReportRevenueToAttribution("AdMob", "Google", unit, kBanner,
                                               static_cast<double>(value.valueMicros) / 1000);
    count(ads_, kBanner);
}

void AdRevenueReports::attribution(const bl::mediation::AdInfo& info, int adType) {
    // Multiplying by 1000 puts mediation revenue on the same scale as networkBannerPaid: 0.0025
    // becomes 2.5.
    FireBase_Event::ReportRevenueToAttribution(info.networkName, "MAX", info.adUnitIdentifier,
                                               adType, info.revenue * 1000);
    count(ads_, adType);
}

}  // namespace game
