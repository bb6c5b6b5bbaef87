/*
 * Plays through the seven-day reward calendar with a clock the tests move by hand, checking which
 * day can be claimed, what a claim and its doubling grant, and how the time of the last claim is
 * stored. Each opening rebuilds the scene while the engine's store keeps its contents, which is
 * how a restart of the game is imitated. A typical test opens the panel, claims a day, moves the
 * clock and looks at which claim button is showing. The last test checks the stored time format by
 * itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <locale>
#include <string>

#include "content/frontend/daily_reward_panel.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/main_menu.h"
#include "game/rewards/reward_timer.h"
#include "game/rewards/stored_time.h"
#include "game/state/keys.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using game::RewardTimer;
using namespace std::chrono_literals;

// The calendar panel on a canvas of its own, opened as the main menu opens it.
class Calendar : public ::testing::Test {
  protected:
    FrontEndGame game;
    // Filled by the scene builder on each activation, so it is empty until open() has run and its
    // pointers belong to the latest scene.
    content::DailyRewardPanel panel{};

    void SetUp() override {
        // Registering builds nothing yet, which lets a test change the store before its first
        // open().
        game.engine().scenes().registerScene("Calendar", 9, [this](World& w) {
            GameObject& canvas = content::ui::canvas(w, "Screens");
            panel = content::buildDailyRewardPanel(canvas);
        });
    }
    KeyValueStore& store() { return game.engine().store(); }
    // Builds the scene afresh (as a new start of the game) and opens the panel.
    void open() {
        // Activation comes first because it replaces the panel that the next line switches on.
        game.engine().scenes().activateNow("Calendar");
        panel.root->setActive(true);
        game.step(2);
    }
    // Reads visibility through the whole hierarchy, so with the panel closed no day counts as
    // offered.
    bool offered(int day) {
        return game.object("DailyReward/Day" + std::to_string(day) + "/ClaimButton")
            .activeInHierarchy();
    }
    // Gives 0 when no day can be claimed. It goes through all seven days instead of stopping at
    // the first hit, so that two days offered together are noticed.
    int offeredDay() {
        int found = 0;
        for (int d = 1; d <= 7; ++d) {
            if (offered(d)) {
                EXPECT_EQ(found, 0) << "two days offered at once";
                found = d;
            }
        }
        return found;
    }
    // A failed click ends this helper but not the calling test, which carries on with its next
    // check.
    void claim(int day) {
        ASSERT_TRUE(game.click("DailyReward/Day" + std::to_string(day) + "/ClaimButton"))
            << "day " << day;
        game.step();
    }
    // Moves the clock and then restarts. Tests that want the open panel to notice the passing time
    // advance the clock themselves.
    void later(std::chrono::system_clock::duration d) {
        game.clock().advance(d);
        open();
    }
};

// The doubled cash and gems are what the doubling adds to the claim, while the doubled message
// names the sum: on day 1 a claim of 200 and a doubling of 200 read as 400.
struct DayCase {
    int day;
    int cash, gems, nos;
    int unlocked;  // vehicle id, or -1
    const char* message;
    const char* event;
    int doubledCash, doubledGems, doubledNos;
    int doubledUnlock;
    const char* doubledMessage;
};

class CalendarDays : public Calendar, public ::testing::WithParamInterface<DayCase> {};

// Each day's claim and its doubling: what is granted, what the panel says, what is reported.
TEST_P(CalendarDays, ClaimAndDoubling) {
    const DayCase& c = GetParam();
    open();
    // A later day can only be reached by claiming the ones before it, each more than 24 hours
    // after the last. Day 4 therefore arrives with three claims behind it.
    for (int d = 1; d < c.day; ++d) {
        claim(d);
        later(24h + 1s);
    }
    store().setInt(Keys::coins, 0);
    store().setInt(Keys::gems, 0);
    store().setInt(Keys::NOS, 0);
    // Clears the vehicles that the table hands out, so an unlock seen below comes from the day
    // under test. Day 4's doubling unlocks vehicle 4, which day 2 already granted on the way.
    for (int id : {1, 4, 11})
        store().deleteKey(Keys::UnlockedPlayer(id));
    store().deleteKey(Keys::RewardUnlock);
    ASSERT_EQ(offeredDay(), c.day);
    claim(c.day);
    EXPECT_EQ(store().getInt(Keys::coins), c.cash);
    EXPECT_EQ(store().getInt(Keys::gems), c.gems);
    EXPECT_EQ(game.label("DailyReward/DoubleRewardPanel/Panel/DailyRewardText"), c.message);
    EXPECT_TRUE(game.object("DailyReward/DoubleRewardPanel").activeInHierarchy());
    EXPECT_EQ(offeredDay(), 0);
    if (c.unlocked >= 0) {
        EXPECT_EQ(store().getString(Keys::UnlockedPlayer(c.unlocked)), Keys::Purchased);
        EXPECT_EQ(store().getInt(Keys::RewardUnlock), c.unlocked);
    } else {
        EXPECT_FALSE(store().hasKey(Keys::RewardUnlock));
    }
    EXPECT_EQ(game.sent(c.event, "cloud"), 1u);
    EXPECT_EQ(game.sent(c.event, "game"), 0u) << "the day's event goes to the cloud only";
    // The button event is also counted for the days claimed on the way, so day 4 has sent it four
    // times, while the day's own event was sent once.
    EXPECT_EQ(game.sent("MM_Claim_Reward_Btn", "cloud"), static_cast<std::size_t>(c.day));
    EXPECT_EQ(game.sent("MM_Claim_Reward_Btn", "game"), static_cast<std::size_t>(c.day));

    panel.timer->RewardGrant();
    EXPECT_EQ(store().getInt(Keys::coins), c.cash + c.doubledCash);
    EXPECT_EQ(store().getInt(Keys::gems), c.gems + c.doubledGems);
    EXPECT_EQ(store().getInt(Keys::NOS), c.doubledNos);
    if (c.doubledUnlock >= 0) {
        EXPECT_EQ(store().getString(Keys::UnlockedPlayer(c.doubledUnlock)), Keys::Purchased);
    }
    // On day 2 this stays at 4, although the doubling also unlocks vehicle 1. Days without a
    // vehicle fall back to -1.
    EXPECT_EQ(store().getInt(Keys::RewardUnlock, -1), c.unlocked >= 0 ? c.unlocked : -1)
        << "the doubling leaves the garage's focus alone";
    EXPECT_EQ(game.label("DailyReward/DoubleRewardPanel/Panel/DailyRewardText"), c.doubledMessage);
    EXPECT_EQ(game.sent(c.event, "cloud"), 2u);
    EXPECT_EQ(game.sent("MM_2X_Daily_Reward_Btn", "game"), 1u);
    panel.timer->RewardGrant();
    EXPECT_EQ(store().getInt(Keys::coins), c.cash + c.doubledCash) << "one doubling per claim";
    // The two runs add up to 3.1 s, placing the closing of the panel between 2.9 s and 3.1 s after
    // the doubling.
    game.runFor(2.9);
    EXPECT_TRUE(game.object("DailyReward/DoubleRewardPanel").activeInHierarchy());
    game.runFor(0.2);
    EXPECT_FALSE(game.object("DailyReward/DoubleRewardPanel").activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Week, CalendarDays,
    ::testing::Values(
        DayCase{1, 200, 0, 0, -1, "YOU GOT<color=yellow> 200 </color>CASH REWARD!",
                "DR_Day_1_Claim", 200, 0, 0, -1, "YOU GOT<color=yellow> 400 </color>CASH REWARD!"},
        DayCase{2, 0, 0, 0, 4, "YOU HAVE<color=yellow> UNLOCK </color>THIS POLICE CAR!",
                "DR_Day_2_Claim", 400, 0, 0, 1,
                "YOU HAVE<color=yellow> UNLOCK </color>POLICE CAR AND GOT CASH!"},
        DayCase{3, 0, 100, 0, -1, "YOU GOT<color=yellow> 100 </color>GEMS !", "DR_Day_3_Claim", 0,
                100, 0, -1, "YOU GOT<color=yellow> 200 </color>GEMS !"},
        DayCase{4, 0, 0, 0, 1, "YOU HAVE<color=yellow> UNLOCK </color>THIS POLICE BIKE!",
                "DR_Day_4_Claim", 0, 0, 5, 4,
                "YOU HAVE<color=yellow> UNLOCK </color>POLICE CAR AND GOT 5 NOS!"},
        DayCase{5, 1000, 0, 0, -1, "YOU GOT<color=yellow> 1000 </color>CASH REWARD!",
                "DR_Day_5_Claim", 1000, 0, 0, -1,
                "YOU GOT<color=yellow> 2000 </color>CASH REWARD!"},
        DayCase{6, 0, 400, 0, -1, "YOU GOT<color=yellow> 400 </color>GEMS!", "DR_Day_6_Claim", 0,
                400, 0, -1, "YOU GOT<color=yellow> 800 </color>GEMS!"},
        DayCase{7, 0, 0, 0, 11, "YOU HAVE<color=yellow> UNLOCK </color>THIS POLICE CAR!",
                "DR_Day_7_Claim", 2000, 0, 0, -1,
                "YOU HAVE<color=yellow> UNLOCK </color>POLICE CAR AND GOT CASH!"}),
    [](const auto& info) { return "Day" + std::to_string(info.param.day); });

TEST_F(Calendar, FirstStartOffersDayOneAtOnce) {
    open();
    EXPECT_EQ(offeredDay(), 1);
    EXPECT_TRUE(game.object("DailyReward/Day1/Highlight").activeInHierarchy());
}

TEST_F(Calendar, ClaimsAreAWholeDayApartAndNeverChain) {
    open();
    claim(1);
    EXPECT_EQ(offeredDay(), 0);
    later(23h);
    EXPECT_EQ(offeredDay(), 0) << "23 hours after the claim";
    // Together with the 23 hours this makes 23:59:59, and the two seconds added next make
    // 24:00:01. The panel stays open throughout, so it has to find the new day without a rebuild.
    game.clock().advance(59min + 59s);
    game.runFor(0.1);
    EXPECT_EQ(offeredDay(), 0) << "a second before the day is up";
    game.clock().advance(2s);
    game.runFor(0.1);
    EXPECT_EQ(offeredDay(), 2);
    // A long absence opens only the next day, never a later one, and only once.
    claim(2);
    later(24h * 3 + 1s);
    EXPECT_EQ(offeredDay(), 3);
    game.runFor(1);
    EXPECT_EQ(offeredDay(), 3);
    // Being offered day 3 does not record it as claimed.
    EXPECT_EQ(store().getInt(Keys::lastClaimedDay), 2);
}

TEST_F(Calendar, DaySevenWrapsToDayOneADayLater) {
    open();
    for (int d = 1; d <= 7; ++d) {
        ASSERT_EQ(offeredDay(), d);
        claim(d);
        later(24h + 1s);
    }
    // The stored flags count from 0 and the days on the panel from 1, so these seven keys cover
    // the whole week. After the wrap they are all cleared.
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(store().getInt(Keys::Day(d)), 0) << "Day" << d;
    EXPECT_EQ(store().getInt(Keys::lastClaimedDay), 0);
    EXPECT_EQ(offeredDay(), 1);
}

TEST_F(Calendar, DaySevenIsOfferedAgainAfterARestart) {
    open();
    for (int d = 1; d <= 6; ++d) {
        claim(d);
        later(24h + 1s);
    }
    ASSERT_EQ(offeredDay(), 7);
    open();  // the game closed and opened again before claiming
    EXPECT_EQ(offeredDay(), 7);
}

TEST_F(Calendar, TheCountdownIsADayLessTheTimeSinceTheClaimEvenAfterAClose) {
    open();
    claim(1);
    game.clock().advance(1s);
    game.runFor(0.1);
    EXPECT_EQ(game.label("DailyReward/NextClaim"), "23:59:59");
    // Closed for five hours: the countdown shows what is left, not the full day again.
    later(5h);
    game.runFor(0.1);
    EXPECT_EQ(game.label("DailyReward/NextClaim"), "18:59:59");
    // 18:59:59 is 68399 seconds, one short of 19 * 3600, which the tolerance of 1 allows for.
    EXPECT_NEAR(RewardTimer::SecondsUntilNextClaim(store(), game.clock().now()), 19 * 3600, 1);
}

// A comma for the decimal point and dots between thousands, as in many European locales.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's numeric value is the group size, so digits are grouped in threes: a stream
    // using this locale would write 1766650000123 as 1.766.650.000.123.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(Calendar, ALocaleChangeBetweenSaveAndLoadKeepsTheClaim) {
    open();
    claim(1);
    // Switched after the claim was saved and before it is read again. The locale object owns the
    // new facet and deletes it.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    later(12h);
    EXPECT_EQ(offeredDay(), 0) << "the claim is read back: nothing is claimable yet";
    EXPECT_NEAR(RewardTimer::SecondsUntilNextClaim(store(), game.clock().now()), 12 * 3600, 1);
    // The global locale is shared by the whole process, so it is put back for the tests that
    // follow. The checks above do not leave the test on failure, so this line is still reached.
    std::locale::global(before);
}

TEST_F(Calendar, AnUnreadableOrAbsentClaimLeavesTheDayClaimable) {
    // The last text is all digits but too large for a signed 64-bit number, whose limit is about
    // 9.2e18.
    for (const char* text : {"", "12/25/2026 08:30:00", "garbage", "99999999999999999999"}) {
        store().setString(Keys::LastClaimed, text);
        open();
        EXPECT_EQ(offeredDay(), 1) << "'" << text << "'";
    }
    store().deleteKey(Keys::LastClaimed);
    open();
    EXPECT_EQ(offeredDay(), 1);
}

TEST(StoredTime, ReadsBackExactlyAndRefusesAnythingElse) {
    const WallTime t{std::chrono::milliseconds(1766650000123)};
    EXPECT_EQ(game::StoredTime::Text(t), "1766650000123");
    EXPECT_EQ(game::StoredTime::Parse("1766650000123"), t);
    // The whole text must be a plain number: "1.5" and "1,766" begin with valid digits and are
    // still refused.
    for (const char* bad : {"", " 1", "1 ", "1.5", "1,766", "abc", "12/25/2026"})
        EXPECT_FALSE(game::StoredTime::Parse(bad).has_value()) << "'" << bad << "'";
}

}  // namespace
}  // namespace bl::test
