/*
 * Drives the spin wheel's panel in a headless game and checks the stored counters, label texts,
 * visible objects and analytics events that follow. The fixture only registers a scene, so a test
 * can seed the store first and then call open(), whose outcome depends on the stored spin count
 * and first-time flag. After that a test either clicks the spin button and lets time run, or picks
 * a segment and calls GivePrize() itself, which leaves the random stop out. The timer tests move
 * the game's clock by hours and read the countdown again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/frontend/fortune_wheel_panel.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/rewards/fortune_wheel.h"
#include "game/rewards/fortune_wheel_config.h"
#include "game/rewards/stored_time.h"
#include "game/rewards/timer_for_spin.h"
#include "game/state/keys.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using game::FortuneWheel;
using namespace std::chrono_literals;

class Wheel : public ::testing::Test {
  protected:
    FrontEndGame game;
    content::FortuneWheelPanel panel{};

    void SetUp() override {
        // The builder runs when the scene is activated and overwrites panel, so wheel() may be
        // used only after open(). A second open() points it at the newly built wheel.
        game.engine().scenes().registerScene("Wheel", 9, [this](World& w) {
            GameObject& canvas = content::ui::canvas(w, "Screens");
            panel = content::buildFortuneWheelPanel(canvas);
        });
    }
    KeyValueStore& store() { return game.engine().store(); }
    FortuneWheel& wheel() { return *panel.wheel; }
    void open() {
        game.engine().scenes().activateNow("Wheel");
        panel.root->setActive(true);
        game.step(2);
    }
    bool shown(const std::string& path) { return game.object(path).activeInHierarchy(); }
    // Spins and waits until the prize is granted.
    void spinToTheEnd() {
        // A failed ASSERT here returns from this helper alone; the calling test carries on with
        // its next line.
        ASSERT_TRUE(game.click("SpinWheelCanvas/SidePanel/SpinButton"));
        const float seconds = static_cast<float>(game::FortuneWheelConfig::Instance->duration);
        // The spin's configured duration plus the celebration, with 0.2 s to spare for the frames
        // on which one stage hands over to the next.
        game.runFor(seconds + FortuneWheel::kCelebrationSeconds + 0.2);
        ASSERT_FALSE(wheel().spinning);
    }
};

TEST_F(Wheel, FirstOpeningGivesThreeSpinsAndHidesBackUntilTheFirstSpinEnds) {
    // FirstTime is left unset, which makes this a first visit: the single stored spin is replaced
    // by three instead of being added to.
    store().setInt(Keys::SpinAvail, 1);
    open();
    EXPECT_EQ(store().getInt(Keys::SpinAvail), 3);
    EXPECT_EQ(store().getInt(Keys::FirstTime), 1);
    EXPECT_EQ(game.label("SpinWheelCanvas/SidePanel/SpinsLeft"), "03");
    EXPECT_FALSE(shown("SpinWheelCanvas/SpinBackButton"));
    EXPECT_FALSE(shown("SpinWheelCanvas/SidePanel/SpinButton/AdBadge"));
    spinToTheEnd();
    EXPECT_TRUE(shown("SpinWheelCanvas/SpinBackButton"));
    EXPECT_TRUE(shown("SpinWheelCanvas/RewardPanel"));
    EXPECT_EQ(game.sent("MM_Get_Spin_Btn", "game"), 1u);
    EXPECT_EQ(game.sent("On_Click_Spin_pressed", "cloud"), 1u);
    // The click is journaled under a different name for each service, so this name must not turn
    // up under "game".
    EXPECT_EQ(game.sent("On_Click_Spin_pressed", "game"), 0u);
}

TEST_F(Wheel, StopIndicesNeverRepeatAndTheStopDecidesTheSegment) {
    store().setInt(Keys::FirstTime, 1);
    store().setInt(Keys::SpinAvail, 6);
    open();
    // Starting from 0 also demands that the first spin does not stop at index 0.
    int last = 0;
    for (int spin = 0; spin < 6; ++spin) {
        spinToTheEnd();
        const int a = store().getInt(Keys::RadomValue);
        EXPECT_NE(a, last) << "spin " << spin;
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 10);
        // Eleven stop indices share eight segments, so 8, 9 and 10 land on segments 0, 1 and 2
        // again.
        EXPECT_EQ(wheel().SelectedReward(), a % 8) << "stop index " << a;
        last = a;
        wheel().OffRewPanel();
    }
    EXPECT_TRUE(shown("SpinWheelCanvas/SidePanel/SpinButton/AdBadge")) << "no spin left";
}

TEST(WheelSegments, UnderThePointerByAngle) {
    for (int a = 0; a <= 10; ++a) {
        for (int turns : {2, 3}) {
            // Whole turns must drop out: index 9 with two turns is 405 + 720 = 1125 degrees, which
            // is 45 past three full rounds, so segment 1.
            EXPECT_EQ(
                FortuneWheel::SegmentAt(45.0f * static_cast<float>(a) + 360.0f * turns, 8, 45),
                a % 8);
        }
    }
    // Segments are centred on multiples of 45 degrees, so 0 gives way to 1 at 22.5. An angle of
    // -10 is still within half a segment of 0.
    EXPECT_EQ(FortuneWheel::SegmentAt(22.4f, 8, 45), 0);
    EXPECT_EQ(FortuneWheel::SegmentAt(22.6f, 8, 45), 1);
    EXPECT_EQ(FortuneWheel::SegmentAt(-10, 8, 45), 0);
}

// The doubled amounts are what the doubling adds, while doubledText shows the new total: segment 0
// pays 500, adds another 500 and then reads "1000".
struct PrizeCase {
    int segment;
    int coins, gems, spins;  // granted by the spin
    const char* text;
    bool tryAgain;
    int doubledCoins, doubledGems, doubledSpins;
    const char* doubledText;
};

class Prizes : public Wheel, public ::testing::WithParamInterface<PrizeCase> {};

// What each segment pays, what the panel says, and what its doubling adds: the panel and the
// doubling name the same prize.
TEST_P(Prizes, GrantPanelAndDoubling) {
    const PrizeCase& c = GetParam();
    store().setInt(Keys::FirstTime, 1);
    // With no spins stored, the count read after the prize is exactly what the prize granted.
    store().setInt(Keys::SpinAvail, 0);
    open();
    wheel().setSelectedReward(c.segment);
    wheel().GivePrize();
    EXPECT_EQ(store().getInt(Keys::coins), c.coins);
    EXPECT_EQ(store().getInt(Keys::gems), c.gems);
    EXPECT_EQ(store().getInt(Keys::SpinAvail), c.spins);
    EXPECT_EQ(game.label("SpinWheelCanvas/RewardPanel/Panel/RewardText"), c.text);
    EXPECT_EQ(shown("SpinWheelCanvas/RewardPanel/Panel/DoubleButton"), !c.tryAgain);
    EXPECT_EQ(shown("SpinWheelCanvas/RewardPanel/Panel/TryAgainButton"), c.tryAgain);
    // The try-again segment has no prize to double, so the doubled columns of its row are not
    // used.
    if (c.tryAgain) return;
    wheel()._2xRewardAfterAd();
    EXPECT_EQ(store().getInt(Keys::coins), c.coins + c.doubledCoins);
    EXPECT_EQ(store().getInt(Keys::gems), c.gems + c.doubledGems);
    EXPECT_EQ(store().getInt(Keys::SpinAvail), c.spins + c.doubledSpins);
    EXPECT_EQ(game.label("SpinWheelCanvas/RewardPanel/Panel/RewardText"), c.doubledText);
    EXPECT_FALSE(shown("SpinWheelCanvas/RewardPanel/Panel/DoubleButton"));
    EXPECT_EQ(game.sent("MM_Spin_Reward_2x_Btn", "cloud"), 1u);
    // The two waits bracket the closing time: the panel is still up at 0.9 s and gone at 1.1 s.
    game.runFor(0.9);
    EXPECT_TRUE(shown("SpinWheelCanvas/RewardPanel")) << "closes 1 s after the doubling";
    game.runFor(0.2);
    EXPECT_FALSE(shown("SpinWheelCanvas/RewardPanel"));
}

// The segment number becomes the name of the generated test, so it must be unique among the rows.
INSTANTIATE_TEST_SUITE_P(
    Segments, Prizes,
    ::testing::Values(PrizeCase{0, 500, 0, 0, "500", false, 500, 0, 0, "1000"},
                      PrizeCase{1, 0, 0, 1, "FREE SPIN", false, 0, 0, 1, "FREE SPIN"},
                      PrizeCase{2, 2000, 0, 0, "2000", false, 2000, 0, 0, "4000"},
                      PrizeCase{3, 0, 20, 0, "20 Gems", false, 0, 20, 0, "40 Gems"},
                      PrizeCase{4, 3000, 0, 0, "3000", false, 3000, 0, 0, "6000"},
                      PrizeCase{5, 0, 0, 0, "TRY AGAIN", true, 0, 0, 0, ""},
                      PrizeCase{6, 1000, 0, 0, "1000", false, 1000, 0, 0, "2000"},
                      PrizeCase{7, 0, 10, 0, "10 Gems", false, 0, 10, 0, "20 Gems"}),
    [](const auto& info) { return "Segment" + std::to_string(info.param.segment); });

TEST_F(Wheel, TryAgainsVideoAddsASpinAndSpendsItAtOnce) {
    store().setInt(Keys::FirstTime, 1);
    store().setInt(Keys::SpinAvail, 0);
    open();
    wheel().setSelectedReward(5);
    wheel().GivePrize();
    wheel().TryAgainAD();
    EXPECT_FALSE(shown("SpinWheelCanvas/RewardPanel"));
    // No frame has run since the call, so the spin must start within TryAgainAD() itself.
    EXPECT_TRUE(wheel().spinning);
    EXPECT_EQ(store().getInt(Keys::SpinAvail), 0) << "added, then spent";
    EXPECT_EQ(game.sent("MM_Try_Again_Spin_Btn", "game"), 1u);
}

TEST_F(Wheel, ASpinWithNoneLeftAndNoFacadeDoesNothing) {
    store().setInt(Keys::FirstTime, 1);
    store().setInt(Keys::SpinAvail, 0);
    open();
    // The click itself has to succeed; what must not follow from it is a spin.
    ASSERT_TRUE(game.click("SpinWheelCanvas/SidePanel/SpinButton"));
    game.step(3);
    EXPECT_FALSE(wheel().spinning);
    EXPECT_TRUE(shown("SpinWheelCanvas/SpinBackButton"));
}

TEST_F(Wheel, CountingUpShowsThePlainStartThenSeparatorsAndEndsOnTheTarget) {
    store().setInt(Keys::FirstTime, 1);
    store().setInt(Keys::coins, 9000);
    store().setInt(Keys::SpinAvail, 1);
    open();
    wheel().setSelectedReward(4);
    // GivePrize() is not called, so the doubling's 3000 is the only change, from 9000 to 12,000.
    wheel()._2xRewardAfterAd();  // counts the cash label up by 3000
    EXPECT_EQ(game.label("WheelCash/Amount"), "9000");
    game.runFor(0.75);
    // A comma at position 2 has two digits before it, so halfway through the count has already
    // passed 10,000.
    EXPECT_EQ(game.label("WheelCash/Amount").find(','), 2u);
    game.runFor(0.8);
    EXPECT_EQ(game.label("WheelCash/Amount"), "12,000");
}

class FreeSpinTimer : public Wheel {};

TEST_F(FreeSpinTimer, RunsADayFromItsStampAcrossAWallClockJumpAndARestart) {
    store().setInt(Keys::FirstTime, 1);
    store().setInt(Keys::SpinAvail, 0);
    open();
    game.clock().advance(1s);
    game.step();
    // One second into the 24 hours leaves 23:59:59. Six more hours leave 17:59:59, a further 18 h
    // less 3 s leaves two seconds, and the last 3 s pass the end by one.
    EXPECT_EQ(game.label("FreeSpinTimer/Text"), "Next Free Spin: 23:59:59");
    // Closed and opened again six hours later.
    game.engine().applicationPause(true);
    game.clock().advance(6h);
    // Builds the panel anew, so the remaining time can only come from the stored stamp and the
    // clock.
    open();
    game.step();
    EXPECT_EQ(game.label("FreeSpinTimer/Text"), "Next Free Spin: 17:59:59");
    EXPECT_EQ(store().getInt(Keys::SpinAvail), 0);
    game.clock().advance(18h - 3s);
    game.step();
    EXPECT_TRUE(shown("SpinWheelCanvas/SidePanel/FreeSpinTimer")) << "two seconds early";
    game.clock().advance(3s);
    game.step();
    EXPECT_EQ(game.label("FreeSpinTimer/Text"), "One Free Spin Available");
    EXPECT_EQ(store().getInt(Keys::SpinAvail), 1);
    EXPECT_FALSE(shown("SpinWheelCanvas/SidePanel/FreeSpinTimer"));
    // The grant stamps the current moment, so the next day counts from when the spin was given and
    // not from when it fell due.
    EXPECT_EQ(game::StoredTime::Parse(store().getString(Keys::TIMER_KEY)), game.clock().now());
}

TEST_F(FreeSpinTimer, AnUnreadableStampGivesAFreeSpinAtOnce) {
    store().setInt(Keys::FirstTime, 1);
    store().setInt(Keys::SpinAvail, 0);
    store().setString(Keys::TIMER_KEY, "12/25/2026 08:30:00 PM");
    open();
    // A stamp that cannot be parsed counts as a wait already over: the clock was not advanced, yet
    // the count goes from 0 to 1.
    EXPECT_EQ(store().getInt(Keys::SpinAvail), 1);
    EXPECT_EQ(game.label("FreeSpinTimer/Text"), "One Free Spin Available");
}

TEST(FreeSpinText, ShowsTheHoursOfTheDayOnly) {
    // Minutes and seconds are padded to two digits but hours are not. A full 24 hours wraps to 0
    // because whole days are dropped.
    EXPECT_EQ(game::TimerForSpin::CountdownText(std::chrono::seconds(7 * 3600 + 5 * 60 + 9)),
              "Next Free Spin: 7:05:09");
    EXPECT_EQ(game::TimerForSpin::CountdownText(std::chrono::hours(24)), "Next Free Spin: 0:00:00");
}

}  // namespace
}  // namespace bl::test
