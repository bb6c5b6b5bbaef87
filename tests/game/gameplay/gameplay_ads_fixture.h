#pragma once

#include "packages/ads/ad_types.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

// The gameplay scene with the ad facade the start-up scene leaves behind, both ad stand-ins
// filling every unit and the analytics services writing to `journal`.
class InGameplayWithAds : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        startedFacade();
        game.world().dontDestroyOnLoad(ads->gameObject());
        scene.build();
    }
    // A full-screen request is waiting behind the loading panel.
    bool asked(ADType type) { return ads->AdYetToDisplayed && ads->AdTypeToCall == type; }
    bool askedNothing() { return !ads->AdYetToDisplayed; }
    // Lets the pending advertisement play out.
    void watch() { game.runFor(AdsManager::kOnDemandRewardedWait + kShow + 2); }
    // The mediation's medium rectangle is on the screen.
    bool mrecOnScreen() {
        return mediation->bannerOnScreen(ads::AdFormat::MediumRectangle, "max-mrec");
    }
    // The mediation's top banner is on the screen.
    bool bannerOnScreen() { return mediation->bannerOnScreen(ads::AdFormat::Banner, "max-banner"); }

    GameplayScene scene{game, journal};
};

}  // namespace bl::test
