/*
 * Checks the conversion between text and the engine's wall clock: times in UTC are read and
 * written back, and signed durations are read into nanoseconds. Two tables list texts with either
 * their expected value or a refusal, and a last test writes out both ends of the clock. The range
 * from 1677 to 2262 is that of a signed 64-bit count of nanoseconds around 1970, and many of the
 * edge cases follow from it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "app/script/wall_time_text.h"

namespace bl::app {
namespace {

// There are two kinds of refusal. A text that is not a time leaves the reason empty, while a
// proper time outside the range gives a message; outOfRange picks between them and counts only
// when written is null.
struct TimeCase {
    const char* name;
    const char* text;
    const char* written;      // how it is written back; null when the text is refused
    bool outOfRange = false;  // refused, saying the clock cannot hold it
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.text;
}

class WallTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(WallTimes, ReadAndWriteBackInUtc) {
    std::string why;
    std::optional<WallTime> t = WallTimeText::parseTime(GetParam().text, &why);
    if (!GetParam().written) {
        EXPECT_FALSE(t.has_value());
        EXPECT_EQ(why, GetParam().outOfRange
                           ? "'" + std::string(GetParam().text) +
                                 "' is outside the times the clock holds (1677-09-21T00:12:44Z "
                                 "to 2262-04-11T23:47:16Z)"
                           : "");
        return;
    }
    EXPECT_EQ(why, "");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(WallTimeText::formatTime(*t), GetParam().written);
    // Reading the written text again must give the same instant. This catches a fraction lost in
    // writing, which a comparison with the expected text would miss if that text were wrong too.
    EXPECT_EQ(WallTimeText::parseTime(WallTimeText::formatTime(*t)), t);
}

// The clock ends at 23:47:16.854775807, so second 16 fits and 17 does not. It starts at
// 00:12:43.145224192, so second 43 is already too early and 44 is the first whole second. February
// 29 is accepted in 2000, a leap year, and an offset such as +02:00 is refused even though it
// names a real instant.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTimes,
    ::testing::Values(TimeCase{"Full", "2026-03-01T08:30:15Z", "2026-03-01T08:30:15Z"},
                      TimeCase{"DateOnlyIsMidnight", "2026-03-01", "2026-03-01T00:00:00Z"},
                      TimeCase{"NoSecondsNoZ", "2026-03-01T08:30", "2026-03-01T08:30:00Z"},
                      TimeCase{"Fraction", "2026-03-01T08:30:15.25Z", "2026-03-01T08:30:15.25Z"},
                      TimeCase{"Nanoseconds", "2000-02-29T23:59:59.000000001Z",
                               "2000-02-29T23:59:59.000000001Z"},
                      TimeCase{"BeforeTheEpoch", "1969-12-31T23:00:00Z", "1969-12-31T23:00:00Z"},
                      TimeCase{"NoSuchDay", "2026-02-30", nullptr},
                      TimeCase{"NoSuchMonth", "2026-13-01", nullptr},
                      TimeCase{"NoSuchHour", "2026-03-01T24:00", nullptr},
                      TimeCase{"AnOffset", "2026-03-01T08:30:00+02:00", nullptr},
                      TimeCase{"Words", "tomorrow", nullptr},
                      TimeCase{"LastWholeSecond", "2262-04-11T23:47:16Z", "2262-04-11T23:47:16Z"},
                      TimeCase{"FirstWholeSecond", "1677-09-21T00:12:44Z", "1677-09-21T00:12:44Z"},
                      TimeCase{"PastTheLast", "2262-04-11T23:47:17Z", nullptr, true},
                      TimeCase{"BeforeTheFirst", "1677-09-21T00:12:43Z", nullptr, true},
                      TimeCase{"FarFuture", "9999-12-31T00:00:00Z", nullptr, true},
                      TimeCase{"YearOne", "0001-01-01", nullptr, true}),
    [](const auto& info) { return info.param.name; });

// One duration and its length in nanoseconds, or nullopt when the text must be refused.
struct MoveCase {
    const char* name;
    const char* text;
    std::optional<long long> ns;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.text;
}

class WallClockMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(WallClockMoves, ReadAsSignedDurations) {
    auto d = WallTimeText::parseDuration(GetParam().text);
    // Compares only whether there is a value. Past this line both sides have one or neither does,
    // so a single test of d is enough before both are dereferenced.
    ASSERT_EQ(d.has_value(), GetParam().ns.has_value());
    if (d) {
        EXPECT_EQ(d->count(), *GetParam().ns);
    }
}

// The parts of a compound add up: "+1h30m" is 3600 + 1800 = 5400 s. A sign and a unit are both
// required. 999999999 days are about 8.6e22 ns, far beyond the 9.2e18 that 64 bits can hold, so
// they are refused in either direction and do not wrap round.
INSTANTIATE_TEST_SUITE_P(Cases, WallClockMoves,
                         ::testing::Values(MoveCase{"Day", "+24h", 86'400'000'000'000LL},
                                           MoveCase{"Compound", "+1h30m", 5'400'000'000'000LL},
                                           MoveCase{"Back", "-90s", -90'000'000'000LL},
                                           MoveCase{"Decimal", "+1.5d", 129'600'000'000'000LL},
                                           MoveCase{"Milliseconds", "+250ms", 250'000'000LL},
                                           MoveCase{"NoSign", "24h", std::nullopt},
                                           MoveCase{"NoUnit", "+24", std::nullopt},
                                           MoveCase{"UnknownUnit", "+3w", std::nullopt},
                                           MoveCase{"SignOnly", "+", std::nullopt},
                                           MoveCase{"TooFar", "+999999999d", std::nullopt},
                                           MoveCase{"TooFarBack", "-999999999d", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

TEST(WallTimeText, TheEndsOfTheClockWriteOut) {
    EXPECT_EQ(WallTimeText::formatTime(WallTime::max()), "2262-04-11T23:47:16.854775807Z");
    // Before 1970 the second has to be rounded down, not towards zero. The count is
    // -9223372036.854775808 s, so the second written is the one below it, and the fraction is 1 -
    // 0.854775808 = 0.145224192.
    EXPECT_EQ(WallTimeText::formatTime(WallTime::min()), "1677-09-21T00:12:43.145224192Z");
}

}  // namespace
}  // namespace bl::app
