/*
 * Puts a simulated ad mediation SDK through loading, showing, failing and banner display. The
 * fixture and the SDK share one set of answers, so a test can decide the outcome of a later load
 * after setup. Results come back through handler lists for each format, which have to be filled
 * before the call they observe. Loads take one simulated second, hence the runs of 1.05 s before
 * checking.
 */
#include <gtest/gtest.h>

#include "packages/mediation/simulated_mediation.h"
#include "tests/support/headless_game.h"

namespace {

using bl::ads::AdFormat;
using bl::mediation::AdInfo;
using bl::mediation::ErrorInfo;

class MediationStandIn : public ::testing::Test {
  protected:
    bl::test::HeadlessGame game;
    std::shared_ptr<bl::ads::AdAnswers> answers;
    bl::mediation::SimulatedMediation* sdk = nullptr;

    void SetUp() override {
        bl::ads::AdSettings s;
        // Fill 1 grants loads and 0 refuses them, so no result here depends on chance.
        s.setFill(1);
        s.loadLatency = 1;
        // Time a shown ad stays up; the rewarded test runs 2.1 s to see it close.
        s.showSeconds = 2;
        answers = std::make_shared<bl::ads::AdAnswers>(s);
        sdk = &game.engine().addSystem(
            std::make_unique<bl::mediation::SimulatedMediation>(game.engine(), answers));
    }
    // A failed ASSERT leaves just this helper, not the test that called it, so the test would
    // carry on with an uninitialised SDK.
    void initialized() {
        sdk->initialize();
        game.runFor(0.55);
        ASSERT_TRUE(sdk->isInitialized());
    }
};

TEST_F(MediationStandIn, LoadsNeedTheSdkInitialised) {
    int failures = 0;
    int code = 0;
    sdk->interstitial.loadFailed.add([&](const std::string&, const ErrorInfo& e) {
        ++failures;
        code = e.code;
    });
    // Loading too early is not refused by the call itself; the failure comes through loadFailed,
    // once.
    sdk->load(AdFormat::Interstitial, "inter");
    game.runFor(1.05);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(code, ErrorInfo::kNotInitialized);
}

TEST_F(MediationStandIn, AUnitStaysReadyUntilShownThenPaysRewardsAndHides) {
    initialized();
    std::vector<std::string> events;
    // Makes a handler that logs one event name. The name is captured by value because the
    // parameter is gone when the handler runs, while `events` is shared by reference to keep one
    // common order.
    auto note = [&](const char* what) {
        return [&events, what](const std::string&, const AdInfo&) { events.push_back(what); };
    };
    sdk->rewarded.loaded.add(note("loaded"));
    sdk->rewarded.displayed.add(note("displayed"));
    sdk->rewarded.revenuePaid.add(note("paid"));
    sdk->rewarded.hidden.add(note("hidden"));
    AdInfo paidInfo;
    // A second handler on the same event; both are called, so "paid" is still logged.
    sdk->rewarded.revenuePaid.add([&](const std::string&, const AdInfo& i) { paidInfo = i; });
    sdk->receivedReward.add([&](const std::string&, const bl::mediation::Reward&, const AdInfo&) {
        events.push_back("reward");
    });

    sdk->load(AdFormat::Rewarded, "rv");
    game.runFor(1.05);
    EXPECT_TRUE(sdk->isReady(AdFormat::Rewarded, "rv"));
    sdk->show(AdFormat::Rewarded, "rv", "home");
    // Showing uses the ad up at once, before it closes, so a further show needs another load.
    EXPECT_FALSE(sdk->isReady(AdFormat::Rewarded, "rv"));
    game.runFor(2.1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded", "displayed", "paid", "reward", "hidden"}));
    EXPECT_EQ(paidInfo.adUnitIdentifier, "rv");
    EXPECT_EQ(paidInfo.adFormat, "REWARDED");
    EXPECT_EQ(paidInfo.placement, "home");
    EXPECT_FALSE(paidInfo.networkName.empty());
    EXPECT_GT(paidInfo.revenue, 0);
}

TEST_F(MediationStandIn, ShowingAUnitThatIsNotReadyFailsTheDisplay) {
    initialized();
    int code = 0;
    sdk->interstitial.displayFailed.add(
        [&](const std::string&, const ErrorInfo& e, const AdInfo&) { code = e.code; });
    // No time passes before the check: the failure is reported from within show.
    sdk->show(AdFormat::Interstitial, "inter", "");
    EXPECT_EQ(code, ErrorInfo::kNotReady);
}

TEST_F(MediationStandIn, NoFillIsReportedAndNothingIsReady) {
    initialized();
    // A queued answer takes precedence over the fill of 1 set up by the fixture.
    answers->queue("nofill");
    int code = 0;
    sdk->interstitial.loadFailed.add(
        [&](const std::string&, const ErrorInfo& e) { code = e.code; });
    sdk->load(AdFormat::Interstitial, "inter");
    game.runFor(1.05);
    EXPECT_EQ(code, ErrorInfo::kNoFill);
    EXPECT_FALSE(sdk->isReady(AdFormat::Interstitial, "inter"));
}

TEST_F(MediationStandIn, BannersLoadHiddenAndShowWhenAsked) {
    initialized();
    int loaded = 0, paid = 0;
    sdk->banner.loaded.add([&](const std::string&, const AdInfo&) { ++loaded; });
    sdk->banner.revenuePaid.add([&](const std::string&, const AdInfo&) { ++paid; });
    sdk->createBanner(AdFormat::Banner, "banner", bl::mediation::BannerPosition::TopCenter);
    game.runFor(1.05);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(sdk->bannerOnScreen(AdFormat::Banner, "banner"));
    // Loading a banner earns nothing; revenue is paid when it is put on screen.
    EXPECT_EQ(paid, 0);
    sdk->showBanner(AdFormat::Banner, "banner");
    EXPECT_TRUE(sdk->bannerOnScreen(AdFormat::Banner, "banner"));
    EXPECT_EQ(paid, 1);
    EXPECT_NE(game.tryObject("TestBannerCanvas"), nullptr);
    sdk->hideBanner(AdFormat::Banner, "banner");
    EXPECT_FALSE(sdk->bannerOnScreen(AdFormat::Banner, "banner"));
}

TEST_F(MediationStandIn, AFailedBannerAsksAgainOnItsOwn) {
    initialized();
    // Fill is indexed by format, so this refuses medium rectangles alone.
    answers->settings.fill[static_cast<int>(AdFormat::MediumRectangle)] = 0;
    int failed = 0, loaded = 0;
    sdk->mrec.loadFailed.add([&](const std::string&, const ErrorInfo&) { ++failed; });
    sdk->mrec.loaded.add([&](const std::string&, const AdInfo&) { ++loaded; });
    sdk->createBanner(AdFormat::MediumRectangle, "mrec", bl::mediation::BannerPosition::BottomLeft);
    game.runFor(1.05);
    EXPECT_EQ(failed, 1);
    answers->settings.fill[static_cast<int>(AdFormat::MediumRectangle)] = 1;
    // Nothing here asks for another load. The wait covers the retry delay, the one-second load and
    // a small margin.
    game.runFor(bl::mediation::SimulatedMediation::kBannerRetrySeconds + 1.05);
    EXPECT_EQ(loaded, 1);
}

TEST_F(MediationStandIn, TheConsentDialogRecordsTheAnswer) {
    EXPECT_FALSE(sdk->hasUserConsent());
    // The answer is recorded before the call returns, and without initialize.
    sdk->showConsentDialog();
    EXPECT_TRUE(sdk->hasUserConsent());
}

}  // namespace
