#pragma once

namespace game {

// The format of the full-screen request waiting behind the loading panel.
enum class ADType {
    Interstitial = 0,          // mediation first
    Rewarded = 1,              // mediation first
    RewardedInterstitial = 2,  // the ad network's
    AdmobInterstitial = 3,     // the ad network's unit 1
    AdmobInterstitial2 = 4,    // unit 2
    AdmobInterstitial3 = 5,    // unit 3
    AdmobRewarded = 6,         // no request uses it; dispatching it shows nothing
};

}  // namespace game
