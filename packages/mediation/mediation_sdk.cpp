/*
 * Maps an ad format to its event group and its label, using the same grouping in both, so a new
 * format needs a case in each switch.
 */
#include "packages/mediation/mediation_sdk.h"

namespace bl::mediation {

FormatEvents& MediationSdk::events(ads::AdFormat format) {
    switch (format) {
        case ads::AdFormat::Banner:
            return banner;
        case ads::AdFormat::MediumRectangle:
            return mrec;
        case ads::AdFormat::Interstitial:
            return interstitial;
        // Both rewarded formats share one group, so a listener on it hears either.
        case ads::AdFormat::Rewarded:
        case ads::AdFormat::RewardedInterstitial:
            return rewarded;
        case ads::AdFormat::AppOpen:
            return appOpen;
    }
    // Reached only by a value outside the cases above; the reference must still name a real group.
    return interstitial;
}

const char* formatLabel(ads::AdFormat format) {
    switch (format) {
        case ads::AdFormat::Banner:
            return "BANNER";
        case ads::AdFormat::MediumRectangle:
            return "MREC";
        case ads::AdFormat::Interstitial:
            return "INTER";
        case ads::AdFormat::Rewarded:
        case ads::AdFormat::RewardedInterstitial:
            return "REWARDED";
        case ads::AdFormat::AppOpen:
            return "APPOPEN";
    }
    return "INTER";
}

}  // namespace bl::mediation
