/*
 * Checks which banners are on the screen as the game switches between the top banner layout and
 * the medium rectangle layout. Network views are created by the first request that needs them and
 * arrive one latency later, so the cases request, wait, then look again. What a view does on
 * arrival depends on the layout at that moment, not the one at its request. When the mediation
 * banner has loaded, it takes the place of the network banners in both layouts.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ads_fixture.h"

namespace {

using game::AdsManager;

using bl::ads::AdFormat;
using bl::test::AdsFixture;

class Banners : public AdsFixture {
  protected:
    // The facade with both network banners in use and the mediation banner and MREC off, so
    // the network's layouts show.
    AdsManager& networkBanners() {
        // Set before the facade's first frame, so that its start-up loads already get no fill.
        fill(*mediationAnswers, AdFormat::Banner, 0);
        fill(*mediationAnswers, AdFormat::MediumRectangle, 0);
        AdsManager& m = makeFacade();
        m.UseADMobBanner1 = m.UseADMobBanner2 = true;
        // The same 1.2 s as startedFacade(), which is not used because the two banner flags are
        // set between building and starting.
        game.runFor(2 * kLatency + 0.2);
        return m;
    }
    bool onScreen(const std::shared_ptr<bl::ads::BannerView>& view) {
        // A view that was never created counts as off the screen.
        return view && view->onScreen();
    }
};

TEST_F(Banners, TheFirstTopBannerRequestCreatesBannerOneWhichHidesAgainOnLoading) {
    AdsManager& m = networkBanners();
    m.ShowTopBannerWithMediation();
    ASSERT_TRUE(m.isBanner1Created);
    game.runFor(kLatency + 0.1);
    EXPECT_FALSE(onScreen(m.admobBannerView1)) << "the MREC, never created, is not hidden";
    EXPECT_TRUE(m.isBanner1Hidden);
    EXPECT_TRUE(onScreen(m.admobBannerView2));
    // Banner 1 now exists, so this request shows it instead of creating it.
    m.ShowTopBannerWithMediation();
    EXPECT_TRUE(onScreen(m.admobBannerView1));
}

TEST_F(Banners, TheMediumRectangleLayoutShowsBannerTwoAndTheMrec) {
    AdsManager& m = networkBanners();
    m.ShowTopBannerWithMediation();
    game.runFor(kLatency + 0.1);
    // Brings banner 1 up first, so the layout change below has something to hide.
    m.ShowTopBannerWithMediation();
    m.ShowMediumRect();
    game.runFor(kLatency + 0.1);
    EXPECT_FALSE(onScreen(m.admobBannerView1));
    EXPECT_TRUE(onScreen(m.admobBannerView2));
    EXPECT_TRUE(onScreen(m.admobMediumRectBannerView));
    EXPECT_TRUE(m.ShowingMediumRectNow);
    EXPECT_NE(game.world().find("TestBannerCanvas"), nullptr) << "drawn as a labelled rectangle";

    // Going back hides the MREC and sets the flag that keeps it down, while banner 1 returns
    // without a new load.
    m.ShowTopBannerWithMediation();
    EXPECT_FALSE(onScreen(m.admobMediumRectBannerView));
    EXPECT_TRUE(m.HideMediumRectAtAllCost);
    EXPECT_TRUE(onScreen(m.admobBannerView1));
}

TEST_F(Banners, AnMrecArrivingAfterTheLayoutChangedIsHiddenOnArrival) {
    AdsManager& m = networkBanners();
    m.ShowTopBannerWithMediation();
    game.runFor(kLatency + 0.1);
    m.ShowTopBannerWithMediation();  // banner 1 up
    m.ShowMediumRect();              // MREC starts loading, banner 1 hidden
    m.ShowTopBannerWithMediation();  // back before it arrives: banner 1 up again
    game.runFor(kLatency + 0.1);
    // The load itself succeeded; the view stays down because the top layout is current when it
    // arrives.
    EXPECT_TRUE(m.isMediumRectCreated);
    EXPECT_FALSE(onScreen(m.admobMediumRectBannerView));
}

TEST_F(Banners, AFailedMrecLoadIsTriedAgainByTheNextMediumRectangleRequest) {
    fill(*networkAnswers, AdFormat::MediumRectangle, 0);
    AdsManager& m = networkBanners();
    m.ShowMediumRect();
    game.runFor(kLatency + 0.1);
    // The flag stays false after a failure, which is what lets the next request create the view
    // afresh.
    EXPECT_FALSE(m.isMediumRectCreated);
    EXPECT_FALSE(onScreen(m.admobMediumRectBannerView));
    EXPECT_TRUE(diagnosed("AdMob MediumRect Failed to Load: No fill."));
    fill(*networkAnswers, AdFormat::MediumRectangle, 1);
    m.ShowMediumRect();
    game.runFor(kLatency + 0.1);
    EXPECT_TRUE(m.isMediumRectCreated);
    EXPECT_TRUE(onScreen(m.admobMediumRectBannerView));
}

TEST_F(Banners, OnceTheMediationBannerLoadsBothLayoutsUseIt) {
    AdsManager& m = makeFacade();
    m.UseADMobBanner1 = m.UseADMobBanner2 = true;
    // Runs 1.7 s rather than the usual 1.2 s; the assertion below stops the case if the mediation
    // banner is still missing.
    game.runFor(3 * kLatency + 0.2);
    ASSERT_TRUE(m.MaxBannerADLoaded);
    m.ShowTopBannerWithMediation();
    EXPECT_TRUE(mediation->bannerOnScreen(AdFormat::Banner, "max-banner"));
    EXPECT_FALSE(m.isBanner1Created) << "the network banners stay off";
    m.ShowMediumRect();
    // The banner stays up beside the MREC; this layout adds to it rather than replacing it.
    EXPECT_TRUE(mediation->bannerOnScreen(AdFormat::Banner, "max-banner"));
    EXPECT_TRUE(mediation->bannerOnScreen(AdFormat::MediumRectangle, "max-mrec"));
}

TEST_F(Banners, WithTheMasterSwitchOffNothingChangesButTheLayoutIsRecorded) {
    AdsManager& m = networkBanners();
    // Switched off after start-up, so the layout calls themselves are what the switch must stop.
    m.adSwitchFirebase = false;
    m.ShowMediumRect();
    EXPECT_TRUE(m.ShowingMediumRectNow);
    m.ShowTopBannerWithMediation();
    EXPECT_FALSE(m.ShowingMediumRectNow);
    EXPECT_FALSE(m.isBanner1Created);
    EXPECT_FALSE(m.isBanner2Created);
    EXPECT_EQ(game.world().find("TestBannerCanvas"), nullptr);
}

TEST_F(Banners, BannerSizesFollowTheirType) {
    EXPECT_EQ(AdsManager::GetAdSizeFromBannerType(game::BannerType::Simple),
              bl::ads::AdSize::banner());
    EXPECT_TRUE(AdsManager::GetAdSizeFromBannerType(game::BannerType::FullWidth).fullWidth);
    // Native gives a full-width size as well, like FullWidth.
    EXPECT_TRUE(AdsManager::GetAdSizeFromBannerType(game::BannerType::Native).fullWidth);
}

}  // namespace
