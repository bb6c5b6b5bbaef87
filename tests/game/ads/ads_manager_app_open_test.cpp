/*
 * Checks when the network's app open ad appears as the game returns from the background. Most
 * cases start the facade, let the block begun by the start-up load run out, then pause and resume
 * the engine and count the network's "show app_open" requests. The count covers the whole test, so
 * a later total also proves that earlier resumes showed nothing. Blocks, switches, the connection
 * and an empty slot are varied around that path.
 */
#include <gtest/gtest.h>

#include "tests/game/ads/ads_fixture.h"

namespace {

using game::AdsManager;

using bl::ads::AdFormat;
using bl::test::AdsFixture;

class AppOpen : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // With no fill here, the mediation cannot supply an app open ad in place of the network's.
        fill(*mediationAnswers, AdFormat::AppOpen, 0);
    }
    // Back from the background.
    void resume() {
        // Both calls happen without a frame between them, so no block gets older during a resume.
        game.engine().applicationPause(true);
        game.engine().applicationPause(false);
    }
    int appOpenShows() { return networkShows("app_open"); }
};

TEST_F(AppOpen, ResumingThreeSecondsAfterAnAdShowsNoAppOpenAd) {
    AdsManager& m = startedFacade();
    game.runFor(kBlock + 1);  // the block of the start-up load is over
    ASSERT_NE(m.admobAppOpenAd, nullptr);
    m.ShowInterstitialWithLoading();
    // The 2 s ad has closed by now, about 3.1 s after dispatch, so it is the block that stops this
    // resume.
    game.runFor(kInterstitialDispatched + 3);
    resume();
    EXPECT_EQ(appOpenShows(), 0);
    game.runFor(2.5);  // 5 s after the last block began
    resume();
    EXPECT_EQ(appOpenShows(), 1);
}

TEST_F(AppOpen, ASuccessfulLoadBlocksAppOpenAdsForFiveSeconds) {
    AdsManager& m = startedFacade();
    ASSERT_NE(m.admobAppOpenAd, nullptr);
    EXPECT_FALSE(m.AppOpenAllowed());
    // The load lands near 0.5 s and start-up ends at 1.2 s; 4.6 s more reaches 5.8 s, past the
    // block's end near 5.5 s.
    game.runFor(kBlock + 0.1 - kLatency);
    EXPECT_TRUE(m.AppOpenAllowed());
}

TEST_F(AppOpen, BlocksOverlapUntilTheLastOneEnds) {
    AdsManager& m = startedFacade();
    game.runFor(kBlock + 1);
    m.CanShowAppOpenAfterDelay();
    game.runFor(3);
    m.CanShowAppOpenAfterDelay();
    EXPECT_EQ(m.AppOpenCalls, 2);
    // The first block is now 5.5 s old and over, the second 2.5 s old; AppOpenCalls must reach 0
    // before ads are allowed.
    game.runFor(2.5);
    EXPECT_FALSE(m.AppOpenAllowed()) << "the second block still runs";
    game.runFor(3);
    EXPECT_TRUE(m.AppOpenAllowed());
    EXPECT_EQ(m.AppOpenCalls, 0);
}

TEST_F(AppOpen, ResumingWithNothingLoadedRequestsOneForTheNextResume) {
    fill(*networkAnswers, AdFormat::AppOpen, 0);
    AdsManager& m = startedFacade();
    game.runFor(kBlock + 1);
    int loads = asked(network->requests(), "load app_open");
    resume();
    EXPECT_EQ(appOpenShows(), 0);
    EXPECT_EQ(asked(network->requests(), "load app_open"), loads + 1);
    fill(*networkAnswers, AdFormat::AppOpen, 1);
    resume();
    // Covers the load and then the block that a successful load starts, which would otherwise
    // refuse the next resume.
    game.runFor(kLatency + kBlock + 0.1);
    ASSERT_NE(m.admobAppOpenAd, nullptr);
    resume();
    EXPECT_EQ(appOpenShows(), 1);
}

TEST_F(AppOpen, ResumeNeedsTheMasterSwitchAndAConnection) {
    AdsManager& m = startedFacade();
    game.runFor(kBlock + 1);
    m.adSwitchFirebase = false;
    resume();
    EXPECT_EQ(appOpenShows(), 0);
    m.adSwitchFirebase = true;
    net->online = false;
    resume();
    EXPECT_EQ(appOpenShows(), 0);
    net->online = true;
    resume();
    EXPECT_EQ(appOpenShows(), 1);
}

TEST_F(AppOpen, TheTopBannersComeBackAfterTheAppOpenAdCloses) {
    fill(*mediationAnswers, AdFormat::Banner, 0);
    AdsManager& m = startedFacade();
    m.UseADMobBanner1 = m.UseADMobBanner2 = true;
    m.ShowTopBannerWithMediation();
    game.runFor(kLatency + 0.1);
    // Banner 1 hides itself when it loads, so a second request is needed to bring it up.
    m.ShowTopBannerWithMediation();
    game.runFor(kBlock + 1);
    ASSERT_TRUE(m.admobBannerView1->onScreen());
    resume();
    ASSERT_EQ(appOpenShows(), 1);
    EXPECT_FALSE(m.admobBannerView1->onScreen());
    EXPECT_FALSE(m.admobBannerView2->onScreen());
    EXPECT_TRUE(m.ShowBanner1AfterAppOpen);
    game.runFor(kShow + 0.2);
    EXPECT_TRUE(m.admobBannerView1->onScreen());
    EXPECT_TRUE(m.admobBannerView2->onScreen());
}

TEST_F(AppOpen, TheLoadingScreensCallTestsNeitherSwitchNorConnection) {
    AdsManager& m = startedFacade();
    game.runFor(kBlock + 1);
    m.adSwitchFirebase = false;
    m.ShowAdMobAppOpen();
    EXPECT_EQ(appOpenShows(), 1);
}

}  // namespace
