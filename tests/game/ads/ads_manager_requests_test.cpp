/*
 * Follows full-screen ad requests from acceptance to the return of the game. An accepted request
 * saves the time scale and volume, freezes the game, raises the loading panel and waits in real
 * time; then the ad is dispatched, and 1.5 s later the saved values return. Cases cover the
 * conditions for acceptance, the choice between mediation and network, reloads and retries, a lost
 * connection, and requests that overlap. Cooldown runs on game time while waits run on real time,
 * so the two clocks must be kept apart when changing any number here.
 */
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "game/state/keys.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using game::AdsManager;
namespace Keys = game::Keys;

using bl::ads::AdFormat;
using bl::test::AdsFixture;

// ---------------------------------------------------------------------------------------------
// Which interstitial requests are accepted.

enum class Request { Interstitial, Admob1, Admob2, Admob3 };

// Which source's interstitial the dispatch shows.
enum class Shown { Nothing, Mediation, Network };

// One row of the acceptance table. The defaults describe a request that is accepted and served by
// the mediation, so a row spells its fields up to the last one that differs. Rows are positional:
// a field inserted in the middle shifts the values of every longer row.
struct InterstitialCase {
    const char* name;
    Request request;
    bool master = true;
    bool maxSwitch = true;
    bool admobSwitch = true;
    bool adFree = false;
    bool cooldownOn = true;
    // Refusal needs strictly less than 10 s: 5 is refused and 10 is accepted.
    double secondsSinceLast = 100;  // game seconds since an earlier accepted request
    bool accepted = true;
    Shown shown = Shown::Mediation;
};

class InterstitialConditions : public AdsFixture,
                               public ::testing::WithParamInterface<InterstitialCase> {};

void request(AdsManager& m, Request r) {
    switch (r) {
        case Request::Interstitial:
            m.ShowInterstitialWithLoading();
            break;
        case Request::Admob1:
            m.ShowAdmobInterstitialWithLoading();
            break;
        case Request::Admob2:
            m.ShowAdmobInterstitial2WithLoading();
            break;
        case Request::Admob3:
            m.ShowAdmobInterstitial3WithLoading();
            break;
    }
}

// The second network unit has its own wait; the other requests share one.
double waitOf(Request r) {
    return r == Request::Admob2 ? AdsManager::kInterstitial2Wait : AdsManager::kInterstitialWait;
}

TEST_P(InterstitialConditions, AcceptsOnlyWhenEveryConditionHolds) {
    const InterstitialCase& c = GetParam();
    AdsManager& m = startedFacade();
    // The switches change after start-up, when the loads have been made with everything on. What a
    // row tests is therefore the decision at the request, not whether an ad was loaded.
    m.adSwitchFirebase = c.master;
    m.MAXInterstitialADSwitch = c.maxSwitch;
    m.AdMobInterstitialADSwitch = c.admobSwitch;
    m.NextAdTimmer = c.cooldownOn;
    // Places the earlier request in the past without running the game: at game time 1.2, a value
    // of 100 gives -98.8.
    m.lastAdCallTime = static_cast<float>(game.engine().time().time() - c.secondsSinceLast);
    // A non-zero timer in the store marks the ad-free period.
    if (c.adFree) game.engine().store().setInt(Keys::RemoveAdsTimer, 1);

    request(m, c.request);

    // The flag is true from acceptance until dispatch. Panel and freeze must follow it at once,
    // and a refused request must leave the game running.
    EXPECT_EQ(m.AdYetToDisplayed, c.accepted);
    EXPECT_EQ(panelUp(), c.accepted);
    EXPECT_EQ(timeScale(), c.accepted ? 0.0f : 1.0f);
    // Stops 0.1 s before the dispatch; the next run ends 0.1 s after it. Refused rows run the same
    // time, to show that nothing is dispatched late.
    game.runFor(waitOf(c.request) - 0.1);
    EXPECT_EQ(mediationShows("INTER") + networkShows("interstitial"), 0) << "not before the wait";
    game.runFor(0.2);
    // Both counts are checked, so a dispatch that showed an ad from each source would fail.
    EXPECT_EQ(mediationShows("INTER"), c.shown == Shown::Mediation ? 1 : 0);
    EXPECT_EQ(networkShows("interstitial"), c.shown == Shown::Network ? 1 : 0);
}

// The switch rows separate the sources: with the mediation switch off, its loaded ad is passed
// over and the network serves. The network requests depend on the network switch, even while the
// mediation switch is on. The last argument turns the row's name into the test's name, so names
// must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Facade, InterstitialConditions,
    ::testing::Values(InterstitialCase{"Accepted", Request::Interstitial},
                      InterstitialCase{"MasterSwitchOff", Request::Interstitial, false, true, true,
                                       false, true, 100, false, Shown::Nothing},
                      InterstitialCase{"MediationSwitchAloneServes", Request::Interstitial, true,
                                       true, false},
                      InterstitialCase{"NetworkSwitchAloneServes", Request::Interstitial, true,
                                       false, true, false, true, 100, true, Shown::Network},
                      InterstitialCase{"NoSourceSwitch", Request::Interstitial, true, false, false,
                                       false, true, 100, false, Shown::Nothing},
                      InterstitialCase{"AdFreePeriod", Request::Interstitial, true, true, true,
                                       true, true, 100, false, Shown::Nothing},
                      InterstitialCase{"WithinCooldown", Request::Interstitial, true, true, true,
                                       false, true, 5, false, Shown::Nothing},
                      InterstitialCase{"CooldownJustOver", Request::Interstitial, true, true, true,
                                       false, true, 10},
                      InterstitialCase{"CooldownSwitchedOff", Request::Interstitial, true, true,
                                       true, false, false, 1},
                      InterstitialCase{"NetworkUnitNeedsItsSwitch", Request::Admob1, true, true,
                                       false, false, true, 100, false, Shown::Nothing},
                      InterstitialCase{"NetworkUnit2", Request::Admob2, true, true, true, false,
                                       true, 100, true, Shown::Network},
                      InterstitialCase{"NetworkUnit3AdFree", Request::Admob3, true, true, true,
                                       true, true, 100, false, Shown::Nothing},
                      InterstitialCase{"NetworkUnit2WithinCooldown", Request::Admob2, true, true,
                                       true, false, true, 3, false, Shown::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, CooldownCountsGameTimeSoAFrozenGameCannotPassIt) {
    AdsManager& m = makeFacade();
    m.NextAdTimmer = true;
    m.ShowInterstitialWithLoading();  // game time 0: 0 - (-10) is not less than 10
    EXPECT_TRUE(m.AdYetToDisplayed);
    game.runFor(5);  // frozen for 2.5 s, then 1.5 s "back to game", then running
    m.ShowInterstitialWithLoading();
    // Of the 5 s, 4 s were frozen, so only about 1 s of game time counts towards the cooldown.
    EXPECT_FALSE(m.AdYetToDisplayed) << "5 s of real time is less than 10 s of game time";

    // Frozen by hand this time, with no request waiting, so 30 s of real time add nothing to the
    // cooldown.
    game.engine().time().setTimeScale(0);
    game.runFor(30);
    m.ShowInterstitialWithLoading();
    EXPECT_FALSE(m.AdYetToDisplayed) << "game time does not pass while frozen";
}

// ---------------------------------------------------------------------------------------------
// Waits of real time while the game is frozen.

struct WaitCase {
    const char* name;
    Request request;
    double wait;
};

// These rows spell out the seconds, while waitOf() reads the facade's constants, so a changed
// constant fails here and not in the table above.
class InterstitialWaits : public AdsFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(InterstitialWaits, DispatchAfterTheirWaitOfRealTimeWhileFrozen) {
    AdsManager& m = startedFacade();
    request(m, GetParam().request);
    game.runFor(GetParam().wait - 0.1);
    EXPECT_TRUE(m.AdYetToDisplayed);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(m.AdStatusText->text, "Loading AD...");
    game.runFor(0.2);
    // Dispatch clears the flag and changes the text in one go, but the panel stays for the restore
    // that follows.
    EXPECT_FALSE(m.AdYetToDisplayed);
    EXPECT_EQ(m.AdStatusText->text, "Back To Game...");
    EXPECT_TRUE(adShowing());
}

INSTANTIATE_TEST_SUITE_P(Facade, InterstitialWaits,
                         ::testing::Values(WaitCase{"MediationFirst", Request::Interstitial, 2.5},
                                           WaitCase{"NetworkUnit1", Request::Admob1, 2.5},
                                           WaitCase{"NetworkUnit2", Request::Admob2, 1.5},
                                           WaitCase{"NetworkUnit3", Request::Admob3, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, TimeScaleAndVolumeReturnOneAndAHalfSecondsAfterTheDispatch) {
    AdsManager& m = startedFacade();
    // The second pass asks again after little game time, which the cooldown would refuse.
    m.NextAdTimmer = false;
    // Each ad gives back what the game had when it was asked for, the second one too.
    for (float scale : {0.5f, 0.25f}) {
        game.engine().time().setTimeScale(scale);
        game.engine().audio().setMasterVolume(scale / 2);
        m.ShowInterstitialWithLoading();
        // Reaches 2.55 s, just past the dispatch at 2.5 s. The restore is due at 4.0 s; the next
        // two runs reach 3.95 s and 4.05 s, one on each side of it.
        game.runFor(kInterstitialWait + 0.05);
        EXPECT_EQ(timeScale(), 0.0f);
        EXPECT_TRUE(panelUp());
        EXPECT_EQ(m.AdStatusText->text, "Back To Game...");
        game.runFor(kBackToGame - 0.1);
        EXPECT_EQ(timeScale(), 0.0f) << "not before its 1.5 s";
        EXPECT_TRUE(panelUp());
        game.runFor(0.1);
        // The ad stays up until about 4.5 s, so the game returns on a timer started at dispatch,
        // not when the ad closes.
        EXPECT_EQ(timeScale(), scale);
        EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), scale / 2);
        EXPECT_FALSE(panelUp());
        // Lets the first ad close before the next pass asks for another.
        game.runFor(kShow);
    }
}

TEST_F(AdsFixture, InterstitialDecisionPrefersTheMediationAd) {
    AdsManager& m = startedFacade();
    // Both sources have an ad loaded, so the result shows a preference and not a lack of choice.
    ASSERT_TRUE(mediation->isReady(AdFormat::Interstitial, "max-inter"));
    m.ShowInterstitialWithLoading();
    game.runFor(kInterstitialDispatched);
    EXPECT_EQ(mediationShows("INTER"), 1);
    EXPECT_EQ(networkShows("interstitial"), 0);
}

TEST_F(AdsFixture, InterstitialDecisionFallsBackToTheNetworkAndReloadsTheMediationUnit) {
    // Set before start-up, so the mediation unit is still empty at dispatch.
    fill(*mediationAnswers, AdFormat::Interstitial, 0);
    AdsManager& m = startedFacade();
    int loads = bl::test::AdsFixture::asked(mediation->requests(), "load interstitial");
    m.ShowInterstitialWithLoading();
    game.runFor(kInterstitialDispatched);
    EXPECT_EQ(mediationShows("INTER"), 0);
    EXPECT_EQ(networkShows("interstitial"), 1);
    // More, not exactly one more: the failed unit also retries on its own, and those requests land
    // in the same count.
    EXPECT_GT(asked(mediation->requests(), "load interstitial"), loads);
}

TEST_F(AdsFixture, NetworkInterstitialIsRequestedAgainWhenItCloses) {
    AdsManager& m = startedFacade();
    m.ShowAdmobInterstitialWithLoading();
    game.runFor(kInterstitialDispatched);
    ASSERT_TRUE(adShowing());
    ASSERT_NE(m.admobInterstitial, nullptr);
    // The slot still holds the ad while it is on the screen, so a non-null pointer does not mean
    // an ad that can be shown.
    EXPECT_FALSE(m.admobInterstitial->canShow()) << "a shown ad is spent";
    game.runFor(kShow + 0.1);
    EXPECT_FALSE(adShowing());
    // The ad closes 2.0 s after the dispatch and this is 2.2 s. The reload takes 0.5 s, so the
    // slot is empty until about 2.5 s.
    EXPECT_EQ(m.admobInterstitial, nullptr) << "the closed ad leaves its slot";
    game.runFor(kLatency + 0.1);
    EXPECT_FALSE(adShowing());
    ASSERT_NE(m.admobInterstitial, nullptr);
    EXPECT_TRUE(m.admobInterstitial->canShow());
}

TEST_F(AdsFixture, AFailedNetworkInterstitialIsNotRetried) {
    fill(*networkAnswers, AdFormat::Interstitial, 0);
    startedFacade();
    int loads = asked(network->requests(), "load interstitial");
    EXPECT_EQ(loads, 3);  // units 1, 2 and 3 at start
    game.runFor(30);
    // Unlike the mediation unit, a network unit asks for nothing more after a failure.
    EXPECT_EQ(asked(network->requests(), "load interstitial"), loads);
    EXPECT_TRUE(diagnosed("AdMob Interstitial Failed to Load: No fill."));
    ads->NextAdTimmer = false;
    // The request is still accepted and waits; the missing ad is noticed at dispatch.
    ads->ShowAdmobInterstitialWithLoading();
    game.runFor(kInterstitialDispatched);
    EXPECT_FALSE(adShowing()) << "the empty unit shows nothing";
    EXPECT_EQ(networkShows("interstitial"), 0);
}

TEST_F(AdsFixture, MediationInterstitialRetriesWithGrowingDelays) {
    fill(*mediationAnswers, AdFormat::Interstitial, 0);
    makeFacade();
    std::vector<double> requestedAt;
    std::size_t seen = 0;
    // Eight requests have seven gaps: 190 s of delays plus 3.5 s of latency, near 194 s. At 60
    // frames a second the cap is 200 s, so it ends a stuck run but leaves little room for longer
    // delays.
    for (int frame = 0; frame < 60 * 200 && requestedAt.size() < 8; ++frame) {
        game.step();
        int n = asked(mediation->requests(), "load interstitial");
        // The log keeps growing and holds no times, so a rise in the count marks the frame of a
        // new request.
        if (static_cast<std::size_t>(n) > seen) {
            seen = static_cast<std::size_t>(n);
            requestedAt.push_back(game.engine().time().time());
        }
    }
    ASSERT_EQ(requestedAt.size(), 8u);
    // The delay doubles from 2 s and stays at 64 s from the sixth failure on.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) {
        // A delay starts when the failure arrives, one latency after its request: a first gap of
        // 2.5 s means a delay of 2 s.
        double delay = requestedAt[i + 1] - requestedAt[i] - kLatency;
        EXPECT_NEAR(delay, expected[i], 0.05) << "after failure " << i + 1;
    }
}

// ---------------------------------------------------------------------------------------------
// No connection.

TEST_F(AdsFixture, RewardedWithoutConnectionLeavesTheGameFrozenUntilThePanelCloses) {
    AdsManager& m = startedFacade();
    // A value other than 1 shows whether closing the panel brings back the old scale or sets 1.
    game.engine().time().setTimeScale(0.5f);
    net->online = false;
    m.ShowRewardedWithLoading(countReward(), true);
    EXPECT_TRUE(m.NoInternetPanel->activeSelf());
    EXPECT_FALSE(panelUp());
    // Far longer than the rewarded wait, to show that no timer unfreezes the game behind the
    // panel.
    game.runFor(20);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(rewards, 0);
    m.HideNoInternetPanel();
    EXPECT_FALSE(m.NoInternetPanel->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f) << "the panel's close gives time scale 1 whatever it was";
}

TEST_F(AdsFixture, ARewardedRequestWithoutConnectionJustAfterAnAdKeepsTheGameFrozen) {
    AdsManager& m = startedFacade();
    m.ShowInterstitialWithLoading();
    game.runFor(kInterstitialDispatched);  // dispatched; its restore is due 1.5 s later
    ASSERT_TRUE(adShowing());
    net->online = false;
    // Comes while the interstitial is on the screen and its restore is still pending. That restore
    // may close the loading panel, but must not unfreeze the game.
    m.ShowRewardedWithLoading(countReward(), true);
    game.runFor(kBackToGame + 0.1);  // the interstitial's restore time has passed
    EXPECT_TRUE(m.NoInternetPanel->activeSelf());
    EXPECT_FALSE(panelUp()) << "the loading panel of the earlier ad closes";
    EXPECT_EQ(timeScale(), 0.0f) << "the game waits behind the no-internet panel";
    game.runFor(20);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(rewards, 0);
    m.HideNoInternetPanel();  // the panel's close button
    EXPECT_FALSE(m.NoInternetPanel->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(AdsFixture, OnlyTheFirstInterstitialWithoutConnectionShowsThePanel) {
    AdsManager& m = startedFacade();
    // With the cooldown off, the refusals in the loop come from the missing connection.
    m.NextAdTimmer = false;
    net->online = false;
    m.ShowInterstitialWithLoading();
    EXPECT_TRUE(m.NoInternetPanel->activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
    m.HideNoInternetPanel();
    for (int i = 0; i < 2; ++i) {
        // Later offline requests are dropped without freezing, so a player without a connection is
        // not stopped every time.
        m.ShowInterstitialWithLoading();
        EXPECT_FALSE(m.NoInternetPanel->activeSelf());
        EXPECT_EQ(timeScale(), 1.0f);
        EXPECT_FALSE(m.AdYetToDisplayed);
    }
}

TEST_F(AdsFixture, WithoutConnectionAndWithoutAPanelTheGameIsGivenBack) {
    AdsManager& m = startedFacade();
    // With no panel there is no close button to end the freeze, so the request must undo it
    // itself.
    m.NoInternetPanel = nullptr;
    net->online = false;
    m.ShowRewardedWithLoading(countReward(), true);
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(AdsFixture, FacadeWorksWithoutAnyPanel) {
    AdsManager& m = startedFacade();
    // Cleared after start-up, so the whole request, from freeze to restore, has to cope with null
    // panels.
    m.LoadingAdPanel = nullptr;
    m.AdStatusText = nullptr;
    m.ShowRewardedWithLoading(countReward(), true);
    // Covers the 3 s wait, the 1.5 s restore and the 2 s ad, with 0.5 s to spare.
    game.runFor(kRewardedWait + kBackToGame + kShow + 0.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(timeScale(), 1.0f);
}

// ---------------------------------------------------------------------------------------------
// Overlapping requests.

TEST_F(AdsFixture, ASecondRequestBehindThePanelKeepsTheValuesTheFirstSaved) {
    AdsManager& m = startedFacade();
    m.NextAdTimmer = false;
    game.engine().time().setTimeScale(0.5f);
    game.engine().audio().setMasterVolume(0.4f);
    m.ShowRewardedWithLoading(countReward(), true);
    game.runFor(1);
    m.ShowInterstitialWithLoading();  // made while the game is frozen behind the panel
    // The time scale is 0 at the second request. Saving it again would replace 0.5 with 0, and the
    // restore would leave the game frozen.
    EXPECT_EQ(m.CurrentTimeScale, 0.5f);
    EXPECT_FLOAT_EQ(m.CurrentAudioValue, 0.4f);
    // On a clock that starts at the first request this is 3.4 s. The rewarded dispatch was due at
    // 3.0 s and was cancelled; the interstitial's is due at 3.5 s.
    game.runFor(2.4);  // the rewarded request's 3 s are over, the interstitial's 2.5 s not yet
    EXPECT_TRUE(m.AdYetToDisplayed) << "the latest request waits its own wait";
    EXPECT_EQ(mediationShows("REWARDED") + mediationShows("INTER"), 0);
    game.runFor(0.2);
    EXPECT_FALSE(m.AdYetToDisplayed);
    EXPECT_EQ(mediationShows("INTER"), 1);
    // Long enough for the restore and the ad's close, so a late dispatch or reward from the
    // replaced request would show up below.
    game.runFor(kBackToGame + kShow + 1);
    EXPECT_EQ(timeScale(), 0.5f) << "the game came back, not frozen";
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 0.4f);
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(mediationShows("INTER"), 1) << "the latest request is the one shown";
    EXPECT_EQ(rewards, 0) << "the replaced rewarded request is not rewarded";
}

TEST_F(AdsFixture, ARequestMadeAsTheLastOneClosesWaitsItsWholeWait) {
    AdsManager& m = startedFacade();
    m.NextAdTimmer = false;
    m.ShowInterstitialWithLoading();
    game.runFor(
        kInterstitialDispatched);  // dispatched; the panel reads "Back To Game..." for 1.5 s
    // Asked at 2.6 s, so its dispatch is due at 5.1 s, while the first request's restore falls at
    // 4.0 s and must be skipped.
    m.ShowAdmobInterstitialWithLoading();
    game.runFor(kBackToGame + 0.1);  // the first request's restore time has passed
    EXPECT_TRUE(panelUp()) << "the waiting request keeps its panel";
    EXPECT_EQ(timeScale(), 0.0f);
    // Now 5.2 s, just past the second dispatch. The restore that counts comes at 6.6 s, and the
    // next run reaches 6.8 s.
    game.runFor(1.0);
    EXPECT_FALSE(m.AdYetToDisplayed);
    game.runFor(kBackToGame + 0.1);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(panelUp());
}

TEST_F(AdsFixture, TheLoadingPanelAsksForTheMediumRectangleLayoutAndRestoresTheTopBanners) {
    AdsManager& m = startedFacade();
    // Puts the top layout up first, since the layout before the panel decides which one returns.
    m.ShowTopBannerWithMediation();
    m.ShowInterstitialWithLoading();
    EXPECT_TRUE(m.ShowingMediumRectNow);
    EXPECT_FALSE(m.AllowedToShowMediumRectAfterADPanel);
    game.runFor(kInterstitialDispatched);
    EXPECT_FALSE(m.ShowingMediumRectNow) << "back to the top banners after the wait";
}

}  // namespace
