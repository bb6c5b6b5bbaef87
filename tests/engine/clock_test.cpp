/*
 * Checks that moving a clock past either end of what WallTime can hold is refused instead of
 * wrapping round. ManualClock is driven through a table of moves up to and one tick beyond each
 * limit. SystemClock gets the same treatment with an offset on top of the real time, and
 * addToWallTime, which reports a sum that does not fit as nullopt, is tried directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/time/clock.h"

namespace bl {
namespace {

using namespace std::chrono;

struct MoveCase {
    const char* name;
    WallTime start;
    WallTime::duration by;
    std::optional<WallTime> after;  // nothing: refused, the clock stays at `start`
};

const WallTime kLast = WallTime::max();
const WallTime kFirst = WallTime::min();

class ManualClockMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ManualClockMoves, StayInsideWhatTheClockHolds) {
    const MoveCase& c = GetParam();
    ManualClock clock(c.start);
    // The returned flag has to agree with `after`, and on a refusal value_or falls back to
    // `start`, so the next line also proves that a refused move changed nothing.
    EXPECT_EQ(clock.advance(c.by), c.after.has_value());
    EXPECT_EQ(clock.now(), c.after.value_or(c.start));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManualClockMoves,
    ::testing::Values(
        MoveCase{"ADay", WallTime{}, hours(24), WallTime{hours(24)}},
        MoveCase{"Back", WallTime{hours(24)}, -hours(48), WallTime{-hours(24)}},
        MoveCase{"ToTheLastTick", kLast - nanoseconds(5), nanoseconds(5), kLast},
        MoveCase{"PastTheLastTick", kLast - nanoseconds(5), nanoseconds(6), std::nullopt},
        MoveCase{"HundredThousandDaysTwice", WallTime{days(100000)}, days(100000), std::nullopt},
        MoveCase{"ToTheFirstTick", kFirst + nanoseconds(5), -nanoseconds(5), kFirst},
        MoveCase{"BeforeTheFirstTick", kFirst + nanoseconds(5), -nanoseconds(6), std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(SystemClock, RefusesAnOffsetPastTheEndAndKeepsTheLastOne) {
    SystemClock clock;
    ASSERT_TRUE(clock.advance(hours(24)));
    WallTime moved = clock.now();
    EXPECT_GT(moved, system_clock::now() + hours(23));
    // Signed 64-bit nanoseconds reach about 106,751 days either side of the epoch, so 100,000 days
    // on top of the present does not fit.
    EXPECT_FALSE(clock.advance(days(100000)));
    // Real time runs on between the two readings, hence the loose margin of an hour instead of
    // equality.
    EXPECT_LT(clock.now(), moved + hours(1));
    // No one move reaches before the first time from today; two can.
    ASSERT_TRUE(clock.advance(-days(100000)));
    // The baseline is read again because the accepted move has shifted the clock; a further
    // 100,000 days back would leave the range.
    moved = clock.now();
    EXPECT_FALSE(clock.advance(-days(100000)));
    EXPECT_GT(clock.now(), moved - hours(1));
}

TEST(WallTime, AddingReportsWhatDoesNotFit) {
    EXPECT_EQ(addToWallTime(kLast, nanoseconds(1)), std::nullopt);
    EXPECT_EQ(addToWallTime(kFirst, -nanoseconds(1)), std::nullopt);
    EXPECT_EQ(addToWallTime(kLast, -nanoseconds(1)), kLast - nanoseconds(1));
}

}  // namespace
}  // namespace bl
