#pragma once

#include "engine/core/component.h"

namespace game {

// The fourteen switches that the remote configuration decides, as the ad facade holds them:
// the facade is built on this, so the remote configuration writes them without depending on
// the rest of the facade. The scene gives the first values; MyFirebase overwrites them once
// the remote configuration arrives.
class RemoteSwitches : public bl::Component {
  public:
    bool adSwitchFirebase = false;     // master switch of interstitials, banners and resume ads
    bool AdMobBannerADSwitch = false;  // written by the remote configuration; no rule reads it
    bool AdMobMRECADSwitch = false;
    bool AdMobInterstitialADSwitch = false;
    bool ADMobAppOpenADSwitch = false;
    bool MAXBannerADSwitch = false;
    bool MAXMRECADSwitch = false;
    bool MAXInterstitialADSwitch = false;
    bool MAXAppOpenADSwitch = false;
    bool ResumeAd = false;      // the gameplay scene adds interstitials to its menus
    bool Changeflow = false;    // the main menu's play button goes straight into gameplay
    bool MenuAds = false;       // the front end's extra interstitials
    bool CutSceneBool = false;  // the first-time cut scene
    bool NextAdTimmer = false;  // the interstitial cool-down
};

}  // namespace game
