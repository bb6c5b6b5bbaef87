/*
 * Drives the simulated ad network through a headless game: ads are requested, answered after a
 * delay, shown on a test screen and closed. The fixture registers a switchable network and the ad
 * system with the engine, with every load filling, a latency of 1 second and a show time of 4.
 * Cases then move the clock to just before and just after those moments and watch the callbacks
 * and the screen's objects. Handlers are attached before show(), since some events fire inside
 * that call. The last case opens the ad screen directly, without the network.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "packages/ads/simulated_ad_network.h"
#include "packages/ads/test_ad_screen.h"
#include "packages/network/network.h"
#include "tests/support/headless_game.h"

namespace {

using bl::ads::AdError;
using bl::ads::AdFormat;

// A network whose reachability is a plain switch. Requests handed to transmit are dropped, so no
// test here touches a real connection.
class Reachability final : public bl::net::Network {
  public:
    bool online = true;

  protected:
    bool interfaceReachable() const override { return online; }
    void transmit(std::shared_ptr<bl::net::WebRequest>, double) override {}
};

class AdNetworkStandIn : public ::testing::Test {
  protected:
    bl::test::HeadlessGame game;
    Reachability* net = nullptr;
    std::shared_ptr<bl::ads::AdAnswers> answers;
    bl::ads::SimulatedAdNetwork* sdk = nullptr;

    void SetUp() override {
        bl::ads::AdSettings s;
        s.setFill(1);
        s.loadLatency = 1;
        s.showSeconds = 4;
        answers = std::make_shared<bl::ads::AdAnswers>(s);
        // The engine takes ownership of both systems; net and sdk only borrow them, so they must
        // not be used once game is gone.
        net = &game.engine().addSystem(std::make_unique<Reachability>());
        sdk = &game.engine().addSystem(
            std::make_unique<bl::ads::SimulatedAdNetwork>(game.engine(), answers));
    }

    struct Loaded {
        std::shared_ptr<bl::ads::FullScreenAd> ad;
        AdError error;
        bool answered = false;
    };
    // Requests an ad and runs the game just past the 1-second latency, so the answer is normally
    // in when it returns. The callback shares ownership of the result, so a late answer would
    // still write to live memory; the caller gets a copy, with answered left false if nothing
    // came.
    Loaded load(AdFormat format, const std::string& unit = "unit") {
        auto result = std::make_shared<Loaded>();
        sdk->load(format, unit,
                  [result](std::shared_ptr<bl::ads::FullScreenAd> ad, const AdError& e) {
                      result->ad = std::move(ad);
                      result->error = e;
                      result->answered = true;
                  });
        game.runFor(1.05);
        return *result;
    }
    bool screenUp() { return game.world().find("TestAdCanvas") != nullptr; }
};

TEST_F(AdNetworkStandIn, LoadsAnswerAfterTheirLatencyOfRealTime) {
    // A frozen time scale tells the two clocks apart: a latency counted in game time would never
    // run out.
    game.engine().time().setTimeScale(0);
    bool answered = false;
    sdk->load(AdFormat::Interstitial, "unit", [&](auto, const AdError&) { answered = true; });
    game.runFor(0.95);
    EXPECT_FALSE(answered);
    game.runFor(0.1);
    EXPECT_TRUE(answered) << "real time, so a frozen game still gets its ads";
}

struct LoadFailure {
    const char* name;
    const char* unit;
    bool online;
    double fill;
    int code;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's own.
class LoadFailures : public AdNetworkStandIn, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailures, AnswerWithTheNetworksErrorCode) {
    net->online = GetParam().online;
    // Goes through the settings held by answers, as the local ones in SetUp are gone by now.
    answers->settings.setFill(GetParam().fill);
    Loaded r = load(AdFormat::Rewarded, GetParam().unit);
    ASSERT_TRUE(r.answered);
    EXPECT_EQ(r.ad, nullptr);
    EXPECT_EQ(r.error.code, GetParam().code);
    EXPECT_FALSE(r.error.message.empty());
}

// Each row breaks one thing: the offline and unitless rows keep a fill of 1, so their codes cannot
// come from an unlucky draw.
INSTANTIATE_TEST_SUITE_P(
    AdNetwork, LoadFailures,
    ::testing::Values(LoadFailure{"NoFill", "unit", true, 0, AdError::kNoFill},
                      LoadFailure{"NoNetwork", "unit", false, 1, AdError::kNetworkError},
                      LoadFailure{"NoUnit", "", true, 1, AdError::kInvalidRequest}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkStandIn, AShownInterstitialOpensPaysAndClosesByItselfHeadless) {
    Loaded r = load(AdFormat::Interstitial);
    ASSERT_NE(r.ad, nullptr);
    int opened = 0, impressions = 0, closed = 0;
    std::int64_t paid = 0;
    r.ad->opened.add([&] { ++opened; });
    r.ad->impression.add([&] { ++impressions; });
    r.ad->paid.add([&](const bl::ads::AdValue& v) { paid = v.valueMicros; });
    r.ad->closed.add([&] { ++closed; });
    r.ad->show();
    // No frame runs between show() and these checks, so opening, impression and payment must all
    // be reported before show() returns.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(paid, bl::ads::SimulatedAdNetwork::valueMicros(AdFormat::Interstitial));
    EXPECT_TRUE(screenUp());
    EXPECT_EQ(game.label("TestAdCanvas/TestAdTitle"), "TEST AD");
    EXPECT_NE(game.label("TestAdCanvas/TestAdFormat").find("Interstitial"), std::string::npos);
    // 3.9 and then 4.1 seconds in total bracket the 4-second show time.
    game.runFor(3.9);
    EXPECT_EQ(closed, 0);
    game.runFor(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screenUp());
}

TEST_F(AdNetworkStandIn, AnAdShowsOnce) {
    Loaded r = load(AdFormat::Interstitial);
    AdError failure;
    r.ad->failedToShow.add([&](const AdError& e) { failure = e; });
    r.ad->show();
    EXPECT_FALSE(r.ad->canShow());
    // The first showing is still up; the second call must report through failedToShow.
    r.ad->show();
    EXPECT_EQ(failure.code, AdError::kAlreadyShown);
}

TEST_F(AdNetworkStandIn, ARewardedAdRewardsAtItsEndAndAnEarlyCloseForfeits) {
    int rewards = 0;
    Loaded watched = load(AdFormat::Rewarded);
    watched.ad->show([&](const bl::ads::Reward&) { ++rewards; });
    game.runFor(3.9);
    EXPECT_EQ(rewards, 0);
    game.runFor(0.2);
    EXPECT_EQ(rewards, 1);

    // Queued before the load but meant for the show: the load in between still fills, from its
    // rate of 1, and leaves this answer waiting.
    answers->queue("close-early");
    Loaded skipped = load(AdFormat::Rewarded);
    bool closed = false;
    skipped.ad->closed.add([&] { closed = true; });
    skipped.ad->show([&](const bl::ads::Reward&) { ++rewards; });
    // Half of the 4-second show is 2 seconds, so 2.1 is just past the early close.
    game.runFor(2.1);
    EXPECT_TRUE(closed) << "closed halfway";
    // Brings the total to 5.1 seconds, beyond the full show time, so a reward paid late in spite
    // of the close would be counted.
    game.runFor(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdNetworkStandIn, InAWindowTheAdWaitsForThePlayersClose) {
    // With headless off, the ad no longer closes by itself at the end of its countdown.
    game.engine().application().setHeadless(false);
    Loaded r = load(AdFormat::Interstitial);
    bool closed = false;
    r.ad->closed.add([&] { closed = true; });
    r.ad->show();
    game.step();
    EXPECT_FALSE(game.tryObject("TestAdCanvas/TestAdClose")->activeSelf())
        << "an interstitial's close comes after its countdown";
    EXPECT_EQ(game.label("TestAdCanvas/TestAdCountdown"), "Close in 4 s");
    // Escape is held for one frame while the countdown still runs, and must not close the ad.
    game.engine().input().setKey(bl::Key::Escape, true);
    game.step();
    game.engine().input().setKey(bl::Key::Escape, false);
    EXPECT_FALSE(closed);
    // Past the 4-second countdown: the close button appears, but the ad stays up until it is
    // clicked.
    game.runFor(5);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(game.tryObject("TestAdCanvas/TestAdClose")->activeSelf());
    EXPECT_TRUE(game.click("TestAdCanvas/TestAdClose"));
    EXPECT_TRUE(closed);
}

TEST_F(AdNetworkStandIn, ABannerShowsAtItsCornerOnceLoadedAndHides) {
    auto banner =
        sdk->createBanner("unit", bl::ads::AdSize::banner(), bl::ads::AdPosition::TopLeft);
    int paid = 0;
    banner->paid.add([&](const bl::ads::AdValue&) { ++paid; });
    banner->loadAd();
    // The load has only been requested; the banner comes up by itself once the latency has passed,
    // without a call to show().
    EXPECT_FALSE(banner->onScreen());
    game.runFor(1.05);
    EXPECT_TRUE(banner->onScreen());
    EXPECT_EQ(paid, 1);
    EXPECT_NE(game.tryObject("TestBannerCanvas"), nullptr);
    banner->hide();
    game.step();
    EXPECT_EQ(game.world().find("TestBannerCanvas"), nullptr);
    banner->show();
    EXPECT_TRUE(banner->onScreen());
    EXPECT_EQ(paid, 1) << "showing again is the same impression";
}

TEST_F(AdNetworkStandIn, ABannerHiddenBeforeItLoadsStaysHidden) {
    auto banner = sdk->createBanner("unit", bl::ads::AdSize::mediumRectangle(),
                                    bl::ads::AdPosition::BottomLeft);
    banner->loadAd();
    // Hiding while the load is still pending has to be remembered, or the answer a second later
    // would put the banner on screen.
    banner->hide();
    game.runFor(1.05);
    EXPECT_FALSE(banner->onScreen());
    EXPECT_EQ(game.world().find("TestBannerCanvas"), nullptr);
}

TEST(TestAdScreen, TheCountdownFollowsRealTime) {
    bl::test::HeadlessGame game;
    game.engine().application().setHeadless(false);
    game.engine().time().setTimeScale(0);
    bl::ads::TestAdScreen::Setup setup;
    setup.format = AdFormat::Rewarded;
    setup.seconds = 3;
    // Keeps the screen up after the reward, so that its final labels can still be read.
    setup.closesByItself = false;
    bool rewarded = false;
    setup.onReward = [&] { rewarded = true; };
    auto& screen = bl::ads::TestAdScreen::open(game.world(), setup);
    game.runFor(1);
    // One of the 3 seconds has passed although the time scale is 0, which leaves 2.
    EXPECT_EQ(game.label("TestAdCanvas/TestAdCountdown"), "Reward in 2 s");
    EXPECT_TRUE(screen.canClose()) << "a rewarded ad can always be skipped";
    // 3.1 seconds in all, just past the end of the countdown.
    game.runFor(2.1);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(game.label("TestAdCanvas/TestAdCountdown"), "Reward earned");
    EXPECT_EQ(game.label("TestAdCanvas/TestAdClose/Label"), "Close");
}

}  // namespace
