#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

#include "app/script/wall_time_text.h"

namespace bl::app {
namespace {

struct TimeCase {
    const char* name;
    const char* text;
    const char* written;  // how it is written back; null when the text is refused
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.text;
}

class WallTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(WallTimes, ReadAndWriteBackInUtc) {
    std::optional<WallTime> t = WallTimeText::parseTime(GetParam().text);
    if (!GetParam().written) {
        EXPECT_FALSE(t.has_value());
        return;
    }
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(WallTimeText::formatTime(*t), GetParam().written);
    EXPECT_EQ(WallTimeText::parseTime(WallTimeText::formatTime(*t)), t);
}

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
                      TimeCase{"Words", "tomorrow", nullptr}),
    [](const auto& info) { return info.param.name; });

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
    ASSERT_EQ(d.has_value(), GetParam().ns.has_value());
    if (d) {
        EXPECT_EQ(d->count(), *GetParam().ns);
    }
}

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
                                           MoveCase{"TooFar", "+999999999d", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bl::app
