#pragma once

#include "game/ads/ad_type.h"
#include "game/ads/once_reward.h"

namespace game {

// One full-screen request as the delayed dispatch carries it: its format, its reward (for the
// rewarded formats) and its number, which tells a superseded request's timer that a later
// request has taken its place behind the loading panel.
struct AdRequest {
    ADType format = ADType::Interstitial;
    OnceReward onReward;
    int serial = 0;
};

}  // namespace game
