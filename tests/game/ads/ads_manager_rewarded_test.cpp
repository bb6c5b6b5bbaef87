/*
 * Runs a rewarded-ad request through AdsManager in simulated time and counts what comes of it:
 * shows at the mediation and the network, and calls of the reward callback. Each test first sets
 * what the two ad sources answer, then starts the facade, makes the request and advances the clock
 * past the waits under test. Those answers come before the start because the facade is already
 * loading ads by the time it is handed back. Checks on the time scale make sure the game is
 * running again at the end.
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

// Where a rewarded request's ad comes from: the mediation ad if ready, else the network's,
// else (with the fallback) the reward at once and an interstitial.
struct RewardedCase {
    const char* name;
    bool mediationFills;
    bool networkFills;
    // Passed as the request's second argument; without it, a request that finds no ad ends with
    // neither a reward nor an interstitial.
    bool fallback;
    int mediationShows;
    int networkShows;
    int rewards;
    bool interstitialTried;
};

class RewardedDecision : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedDecision, MediationFirstThenTheNetworkThenTheRewardAtOnce) {
    const RewardedCase& c = GetParam();
    fill(*mediationAnswers, AdFormat::Rewarded, c.mediationFills ? 1 : 0);
    fill(*networkAnswers, AdFormat::Rewarded, c.networkFills ? 1 : 0);
    fill(*mediationAnswers, AdFormat::Interstitial, 0);  // the fallback's interstitial: network's
    AdsManager& m = startedFacade();

    m.ShowRewardedWithLoading(countReward(), c.fallback);
    // Long enough for the slowest path: the full on-demand wait, then the return to the game and a
    // whole show. Quicker cases are finished well inside it, so one wait serves all four.
    game.runFor(kOnDemandWait + 0.1 + kBackToGame + kShow + 0.5);

    EXPECT_EQ(mediationShows("REWARDED"), c.mediationShows);
    EXPECT_EQ(networkShows("rewarded"), c.networkShows);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(networkShows("interstitial") > 0, c.interstitialTried);
    // Once the fallback's interstitial has been tried, its flag must be down again; in the cases
    // without one the flag is not checked.
    EXPECT_FALSE(m.CanShowInterstitialAfterRewardedFallBack && c.interstitialTried);
    // This also holds for the case that shows nothing, where no closing ad could set the time
    // going again.
    EXPECT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Facade, RewardedDecision,
    ::testing::Values(
        RewardedCase{"MediationReady", true, true, true, 1, 0, 1, false},
        RewardedCase{"NetworkWhenMediationHasNone", false, true, true, 0, 1, 1, false},
        RewardedCase{"RewardAtOnceWhenNeitherHasOne", false, false, true, 0, 0, 1, true},
        RewardedCase{"NothingWithoutTheFallback", false, false, false, 0, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, RewardedWaitsThreeSecondsWhenTheMediationAdIsReady) {
    AdsManager& m = startedFacade();
    // Without a ready mediation ad the request would take the on-demand path, and its longer wait
    // would be measured instead.
    ASSERT_TRUE(mediation->isReady(AdFormat::Rewarded, "max-rewarded"));
    m.ShowRewardedWithLoading(countReward(), true);
    // The two runs bracket the 3 s wait: the request is still pending at 2.9 s and dispatched by
    // 3.1 s.
    game.runFor(kRewardedWait - 0.1);
    EXPECT_TRUE(m.AdYetToDisplayed);
    game.runFor(0.2);
    EXPECT_FALSE(m.AdYetToDisplayed);
}

TEST_F(AdsFixture, OnDemandRewardedDispatchesOneSecondAfterTheNetworkAdLoads) {
    fill(*mediationAnswers, AdFormat::Rewarded, 0);
    AdsManager& m = startedFacade();
    m.ShowRewardedWithLoading(countReward(), true);
    // The on-demand load takes kLatency; the dispatch follows 1 s later, long before 10 s.
    game.runFor(kLatency + 0.9);
    EXPECT_TRUE(m.AdYetToDisplayed);
    // This ends at kLatency + 1.2 s, so the dispatch must fall between 0.9 and 1.2 s after the
    // load.
    game.runFor(0.3);
    EXPECT_FALSE(m.AdYetToDisplayed);
    EXPECT_EQ(networkShows("rewarded"), 1);
}

TEST_F(AdsFixture, OnDemandRewardedWaitsTenSecondsWhenNothingLoads) {
    fill(*mediationAnswers, AdFormat::Rewarded, 0);
    fill(*networkAnswers, AdFormat::Rewarded, 0);
    AdsManager& m = startedFacade();
    m.ShowRewardedWithLoading(countReward(), true);
    game.runFor(kOnDemandWait - 0.1);
    EXPECT_TRUE(m.AdYetToDisplayed);
    // The reward must not come early, even though nothing can load: at 9.9 s the request is still
    // waiting, and by 10.1 s the fallback has paid.
    EXPECT_EQ(rewards, 0);
    game.runFor(0.2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsFixture, TheFallbackRewardRunsOnceBeforeAnyInterstitial) {
    fill(*mediationAnswers, AdFormat::Rewarded, 0);
    fill(*networkAnswers, AdFormat::Rewarded, 0);
    fill(*mediationAnswers, AdFormat::Interstitial, 0);
    AdsManager& m = startedFacade();
    // Stays -1 if the callback never runs, so the 0 expected below proves both that it ran and
    // that no interstitial had been shown by then.
    int interstitialsAtReward = -1;
    m.ShowRewardedWithLoading(
        [this, &interstitialsAtReward] {
            ++rewards;
            interstitialsAtReward = networkShows("interstitial");
        },
        true);
    game.runFor(kOnDemandWait + 0.1 + kBackToGame + kShow + 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(interstitialsAtReward, 0);
    EXPECT_EQ(networkShows("interstitial"), 1);
    EXPECT_FALSE(m.CanShowInterstitialAfterRewardedFallBack);
    // The pending callback is static and would outlive this facade, so it must be cleared once it
    // has run.
    EXPECT_EQ(AdsManager::NotifyReward, nullptr);
}

struct EarlyCloseCase {
    const char* name;
    bool fromMediation;
};

class EarlyClose : public AdsFixture, public ::testing::WithParamInterface<EarlyCloseCase> {};

TEST_P(EarlyClose, ClosingARewardedAdBeforeItsRewardNeverRunsTheCallback) {
    // Mediation is asked first, so the network's ad is reached only when mediation has none.
    if (!GetParam().fromMediation) fill(*mediationAnswers, AdFormat::Rewarded, 0);
    AdsManager& m = startedFacade();
    // Both sources are told to close early, so the same steps serve either case.
    mediationAnswers->queue("close-early");
    networkAnswers->queue("close-early");
    m.ShowRewardedWithLoading(countReward(), true);
    game.runFor(kOnDemandWait + 0.1 + kBackToGame + kShow + 1);
    // Exactly one ad must have shown; otherwise zero rewards could simply mean that no ad came.
    EXPECT_EQ(mediationShows("REWARDED") + networkShows("rewarded"), 1);
    EXPECT_FALSE(adShowing());
    // The fallback was allowed, yet it pays only for a missing ad and not for one closed early.
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Facade, EarlyClose,
                         ::testing::Values(EarlyCloseCase{"MediationAd", true},
                                           EarlyCloseCase{"NetworkAd", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, TheRewardRunsAtMostOnceAndOnlyAtTheRewardPoint) {
    AdsManager& m = startedFacade();
    m.ShowRewardedWithLoading(countReward(), true);
    game.runFor(kRewardedWait + 0.1);
    ASSERT_TRUE(adShowing());
    // The ad has been up for about 0.1 s, so this stops about 0.1 s short of kShow, and the next
    // 0.4 s crosses it.
    game.runFor(kShow - 0.2);
    EXPECT_EQ(rewards, 0) << "not before the reward point";
    game.runFor(0.4);
    EXPECT_EQ(rewards, 1);
    // A stray reward event from the SDK (a late duplicate) finds nothing to run.
    mediation->receivedReward.invoke("max-rewarded", {}, {});
    game.runFor(5);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsFixture, ACallbackThatFailsIsLoggedAndTheGameGoesOn) {
    fill(*mediationAnswers, AdFormat::Rewarded, 0);
    fill(*networkAnswers, AdFormat::Rewarded, 0);
    AdsManager& m = startedFacade();
    // The exception must stop inside the facade: its text goes to the log and the time scale still
    // returns to 1.
    m.ShowRewardedWithLoading([] { throw std::runtime_error("reward screen gone"); }, true);
    game.runFor(kOnDemandWait + 0.1 + kBackToGame + 0.1);
    EXPECT_TRUE(game.logged("a reward callback failed: reward screen gone"));
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(AdsFixture, RewardedRequestsStillWorkInTheAdFreePeriodAndWithTheMasterSwitchOff) {
    fill(*mediationAnswers, AdFormat::Rewarded, 0);
    fill(*networkAnswers, AdFormat::Rewarded, 0);
    fill(*mediationAnswers, AdFormat::Interstitial, 0);
    AdsManager& m = startedFacade();
    game.engine().store().setInt(Keys::RemoveAdsTimer, 1);
    m.adSwitchFirebase = false;
    // The refused interstitial shows that the ad-free state is in force; a rewarded request made
    // in the same state is then accepted.
    m.ShowInterstitialWithLoading();
    EXPECT_FALSE(m.AdYetToDisplayed);
    m.ShowRewardedWithLoading(countReward(), true);
    EXPECT_TRUE(m.AdYetToDisplayed);
    game.runFor(kOnDemandWait + 0.1 + kBackToGame + kShow + 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(networkShows("interstitial"), 1) << "the fallback's interstitial tests no switch";
}

TEST_F(AdsFixture, RewardedInterstitialWithNothingLoadedGrantsTheRewardWithoutAnAd) {
    fill(*networkAnswers, AdFormat::RewardedInterstitial, 0);
    AdsManager& m = startedFacade();
    m.ShowAdRewardedInterstitialWithLoading(countReward());
    // This request takes no fallback argument: when the wait runs out with nothing loaded, the
    // reward is paid anyway.
    game.runFor(kOnDemandWait + 0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(adShowing());
}

TEST_F(AdsFixture, RewardedInterstitialRewardsWhenWatched) {
    AdsManager& m = startedFacade();
    m.ShowAdRewardedInterstitialWithLoading(countReward());
    // Covers the load and the 1 s before dispatch, with 0.1 s to spare, so the ad is up but its
    // reward is not yet due.
    game.runFor(kLatency + 1.1);
    EXPECT_TRUE(adShowing());
    EXPECT_EQ(rewards, 0);
    game.runFor(kShow + 0.2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsFixture, PreloadedRewardedUnitIsRequestedAgainAfterItCloses) {
    fill(*mediationAnswers, AdFormat::Rewarded, 0);
    // The facade is taken before its start-up has run, because the preload flag must be set before
    // the loads begin.
    AdsManager& m = makeFacade();
    m.UsePreLoadRewarded = true;
    game.runFor(2 * kLatency + 0.2);
    ASSERT_NE(m.admobRewardedAd, nullptr);
    m.ShowRewardedWithLoading(countReward(), true);
    game.runFor(kRewardedWait + 0.1);
    EXPECT_TRUE(adShowing()) << "a preloaded ad waits only 3 s";
    // The rest of the show comes first, then kLatency for the new load that the close sets off.
    game.runFor(kShow + kLatency + 0.3);
    EXPECT_EQ(rewards, 1);
    ASSERT_NE(m.admobRewardedAd, nullptr);
    // A non-null pointer could still be the ad just used, so the test also asks whether it can be
    // shown.
    EXPECT_TRUE(m.admobRewardedAd->canShow());
}

}  // namespace
