/*
 * Maps each ad format to its settings-file name and tells the full-screen formats from the two
 * banner ones.
 */
#include "packages/ads/ad_types.h"

namespace bl::ads {

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MediumRectangle:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enumeration, such as a bad cast.
    return "banner";
}

// Defined by exclusion, so a format added to the enumeration counts as full-screen unless it is
// listed here.
bool isFullScreen(AdFormat format) {
    return format != AdFormat::Banner && format != AdFormat::MediumRectangle;
}

}  // namespace bl::ads
