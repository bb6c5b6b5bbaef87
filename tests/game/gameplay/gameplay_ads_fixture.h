#pragma once

#include <optional>

#include "packages/ads/ad_types.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::AdsManager;
using game::ADType;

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
    // That `ad` is waiting behind the loading panel, or with none that nothing is.
    ::testing::AssertionResult askedFor(std::optional<ADType> ad) {
        if (!ad && askedNothing()) return ::testing::AssertionSuccess();
        if (ad && asked(*ad)) return ::testing::AssertionSuccess();
        if (askedNothing()) return ::testing::AssertionFailure() << "no ad was asked for";
        return ::testing::AssertionFailure()
               << "the ad asked for is " << static_cast<int>(ads->AdTypeToCall);
    }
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
