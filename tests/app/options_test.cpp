/*
 * Checks the command line parser through parseOptions, which takes the arguments as strings and
 * returns options together with an error text, empty when all went well. A table of refused lines
 * pins the exact wording of each error, and the tests after it check the values that good lines
 * produce. The last two cover the default data folder, which depends on environment variables, and
 * the usage text.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace bl::app {
namespace {

// One refused command line. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLines, AreRefusedWithAOneLineError) {
    ParseResult r = parseOptions(GetParam().args);
    // The whole text is compared, so rewording a message in the parser means changing its row
    // below.
    EXPECT_EQ(r.error, GetParam().error);
}

// The rows cover unknown options, missing or unwanted values, values that are malformed or out of
// range, and options that do not go together. Several sit right at a limit: 24:00 and 07:60 are
// one past the last hour and minute, and mission 25 is one past the last, 24. In the rows for
// options that need --autoplay or clash with it, each value is fine by itself and only the
// combination is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLines,
    ::testing::Values(
        BadLine{"Unknown", {"--warp"}, "unknown option '--warp'"},
        BadLine{"MissingValue", {"--frames"}, "option --frames needs a value N"},
        BadLine{"NegativeFrames", {"--frames", "-3"}, "bad value '-3' for --frames"},
        BadLine{"TextFrames", {"--frames=ten"}, "bad value 'ten' for --frames"},
        BadLine{"ZeroFrameTime", {"--frame-time", "0"}, "bad value '0' for --frame-time"},
        BadLine{"FlagWithValue", {"--headless=yes"}, "option --headless takes no value"},
        BadLine{"BadSeed", {"--seed", "x1"}, "bad value 'x1' for --seed"},
        BadLine{"NegativeRepeat", {"--repeat", "-1"}, "bad value '-1' for --repeat"},
        BadLine{
            "HourPastTheDay", {"--time-of-day", "24:00"}, "bad value '24:00' for --time-of-day"},
        BadLine{"MinutesPastTheHour",
                {"--time-of-day", "07:60"},
                "bad value '07:60' for --time-of-day"},
        BadLine{"ClockWithoutMinutes", {"--time-of-day", "7"}, "bad value '7' for --time-of-day"},
        BadLine{
            "ClockWithADash", {"--time-of-day", "07-05"}, "bad value '07-05' for --time-of-day"},
        BadLine{
            "ClockWithALetter", {"--time-of-day", "0a:00"}, "bad value '0a:00' for --time-of-day"},
        BadLine{
            "ClockTooLong", {"--time-of-day", "12:000"}, "bad value '12:000' for --time-of-day"},
        BadLine{"UnknownWeather", {"--weather", "snow"}, "bad value 'snow' for --weather"},
        BadLine{
            "AutoplayPastTheLastMission", {"--autoplay", "25"}, "bad value '25' for --autoplay"},
        BadLine{"AutoplayNotANumber", {"--autoplay", "six"}, "bad value 'six' for --autoplay"},
        BadLine{"AutoplayRangeBackwards",
                {"--autoplay", "19..10"},
                "bad value '19..10' for --autoplay"},
        BadLine{"AutoplayRangePastTheLastMission",
                {"--autoplay", "20..25"},
                "bad value '20..25' for --autoplay"},
        BadLine{"AutoplaySeedsBackwards",
                {"--autoplay", "all", "--autoplay-seeds", "5..2"},
                "bad value '5..2' for --autoplay-seeds"},
        BadLine{"AutoplaySeedsTooMany",
                {"--autoplay", "all", "--autoplay-seeds", "1..5000"},
                "bad value '1..5000' for --autoplay-seeds"},
        BadLine{"AutoplayReportAlone",
                {"--autoplay-report", "r.json"},
                "--autoplay-report and --autoplay-seeds need --autoplay"},
        BadLine{"AutoplayDoubleAlone",
                {"--autoplay-double"},
                "--autoplay-double and --autoplay-fail-first need --autoplay"},
        BadLine{"AutoplayFailFirstAlone",
                {"--seed", "3", "--autoplay-fail-first"},
                "--autoplay-double and --autoplay-fail-first need --autoplay"},
        BadLine{"AutoplayWithAScript",
                {"--autoplay", "6", "--script", "s.txt"},
                "--autoplay plays on its own: no --script, --replay, --record or --screenshot"},
        BadLine{"PlainHttpConfig",
                {"--remote-config", "http://config.test/rc"},
                "--remote-config fetches over https only; add --allow-http for a local test "
                "server"}),
    [](const auto& info) { return info.param.name; });

TEST(Options, GoodCommandLine) {
    // Values are given both ways, as the next argument and after an equals sign, since the parser
    // takes either.
    ParseResult r =
        parseOptions({"--headless", "--frames", "700", "--frame-time=0.02", "--data-dir", "/tmp/x",
                      "--seed", "9", "--scene", "MainMenu", "--repeat", "0"});
    // Stops here on an error, so that frames is not dereferenced when it may be unset.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.frames, 700);
    EXPECT_DOUBLE_EQ(r.options.frameTime, 0.02);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(r.options.seed, 9u);
    EXPECT_EQ(r.options.scene, "MainMenu");
    // Zero is a valid repeat, while the table above has -1 refused.
    EXPECT_EQ(r.options.repeat, 0);
}

TEST(Options, TheCitysClockAndWeather) {
    ParseResult none = parseOptions({"--headless"});
    EXPECT_FALSE(none.options.timeOfDay) << "as saved";
    EXPECT_FALSE(none.options.rain);
    ParseResult dusk = parseOptions({"--time-of-day", "18:45", "--weather", "rain"});
    ASSERT_TRUE(dusk.error.empty()) << dusk.error;
    // The clock is kept as minutes after midnight: 18:45 is 18 * 60 + 45 = 1125.
    EXPECT_EQ(dusk.options.timeOfDay, 18 * 60 + 45);
    EXPECT_EQ(dusk.options.rain, 1);
    // The earliest time, 00:00, is minute 0 and is accepted; clear weather is likewise 0, against
    // 1 for rain.
    ParseResult midnight = parseOptions({"--time-of-day=00:00", "--weather=clear"});
    EXPECT_EQ(midnight.options.timeOfDay, 0);
    EXPECT_EQ(midnight.options.rain, 0);
    // 07:05 is 7 * 60 + 5 = 425, so a leading zero does not change how the number is read. 23:59
    // gives 1439, the largest minute of the day.
    EXPECT_EQ(parseOptions({"--time-of-day", "07:05"}).options.timeOfDay, 425);
    EXPECT_EQ(parseOptions({"--time-of-day", "23:59"}).options.timeOfDay, 1439);
}

TEST(Options, AutoplayAsksForOneMissionOrEvery) {
    ParseResult one = parseOptions({"--autoplay", "7", "--autoplay-report", "r.json"});
    ASSERT_EQ(one.error, "");
    // A single mission still arrives as a list, so one, a range and all have the same form.
    EXPECT_EQ(one.options.autoplay, std::vector<int>{7});
    EXPECT_FALSE(one.options.autoplayAll);
    EXPECT_EQ(one.options.autoplayReport, "r.json");
    // A last seed of 0 is what remains when no seeds are asked for.
    EXPECT_EQ(one.options.autoplaySeedLast, 0u);

    ParseResult all = parseOptions({"--autoplay=all", "--autoplay-seeds", "1..20"});
    ASSERT_EQ(all.error, "");
    // Missions are numbered from 0, so 25 of them end at 24.
    ASSERT_EQ(all.options.autoplay.size(), 25u);
    EXPECT_EQ(all.options.autoplay.front(), 0);
    EXPECT_EQ(all.options.autoplay.back(), 24);
    // The flag is set by the word all; a single mission or a range leaves it off.
    EXPECT_TRUE(all.options.autoplayAll);
    EXPECT_EQ(all.options.autoplaySeedFirst, 1u);
    EXPECT_EQ(all.options.autoplaySeedLast, 20u);

    ParseResult range = parseOptions({"--autoplay", "10..19"});
    ASSERT_EQ(range.error, "");
    // Both ends of a range count: 10..19 is 19 - 10 + 1 = 10 missions.
    ASSERT_EQ(range.options.autoplay.size(), 10u);
    EXPECT_EQ(range.options.autoplay.front(), 10);
    EXPECT_EQ(range.options.autoplay.back(), 19);
    EXPECT_FALSE(range.options.autoplayAll);

    // Mission 0 is a real mission, not a sign for none. A lone seed becomes a range of one, with
    // first and last both 4.
    ParseResult single = parseOptions({"--autoplay", "0", "--autoplay-seeds", "4"});
    ASSERT_EQ(single.error, "");
    EXPECT_EQ(single.options.autoplaySeedFirst, 4u);
    EXPECT_EQ(single.options.autoplaySeedLast, 4u);
    EXPECT_FALSE(single.options.autoplayDouble);
    EXPECT_FALSE(single.options.autoplayFailFirst);

    ParseResult ways =
        parseOptions({"--autoplay", "7", "--autoplay-double", "--autoplay-fail-first"});
    ASSERT_EQ(ways.error, "");
    EXPECT_TRUE(ways.options.autoplayDouble);
    EXPECT_TRUE(ways.options.autoplayFailFirst);
}

// The switch comes after the address here, and the line is still accepted. The same scheme without
// it is the last row of the refused table.
TEST(Options, PlainHttpConfigWithItsSwitch) {
    ParseResult r = parseOptions({"--remote-config", "http://localhost:8080/rc", "--allow-http"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.allowHttp);
}

TEST(Options, DefaultDataDirFollowsXdg) {
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // XDG_DATA_HOME wins while it is set, so it has to be removed before the fallback under HOME
    // can show.
    EXPECT_EQ(defaultDataDir(), "/data/xdg/bluelight");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/officer", 1);
    EXPECT_EQ(defaultDataDir(), "/home/officer/.local/share/bluelight");
}

TEST(Options, UsageListsEveryOption) {
    std::string u = usage();
    // This list is kept by hand: a new option is only checked once it is added here.
    for (const char* o :
         {"--help", "--version", "--headless", "--frames", "--frame-time", "--data-dir", "--seed",
          "--scene", "--autoplay", "--autoplay-report", "--autoplay-seeds"}) {
        EXPECT_NE(u.find(o), std::string::npos) << o;
    }
}

}  // namespace
}  // namespace bl::app
