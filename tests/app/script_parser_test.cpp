/*
 * Checks how a script line is split into a verb and its arguments, and what is said about a line
 * that is refused. Two tables feed parseLine through parameterised tests, one for lines that parse
 * and one for lines that do not. The tests after them read a whole stream, try the narrower Acts
 * grammar, and send awkward texts through format and back through parseLine. Error messages are
 * compared in full, so a change to their wording or to a usage text has to be made here as well.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/script_parser.h"

namespace bl::app {
namespace {

// One line that must parse. The name becomes the suffix of the test's name, so googletest needs it
// to be unique within the suite and made of letters, digits and underscores.
struct GoodLine {
    const char* name;
    const char* line;
    const char* verb;
    std::vector<std::string> args;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoodLine. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.line;
}

class ParsedLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ParsedLines, SplitIntoTheirArguments) {
    ScriptCommand c;
    std::string error;
    // Stops here on a refused line, since the checks below are about a command that was filled in.
    // The 7 is an arbitrary line number that must come back unchanged in c.line.
    ASSERT_TRUE(ScriptParser().parseLine(GetParam().line, 7, c, error)) << error;
    EXPECT_EQ(c.verb, GetParam().verb);
    EXPECT_EQ(c.args, GetParam().args);
    EXPECT_EQ(c.line, 7);
}

// Names and paths may contain spaces, so the verb decides where they end. "axis Mouse X -0.5"
// splits before its last word, giving "Mouse X" and "-0.5", while click takes the whole rest of
// the line as one path. Where free text follows, as with type, a path with spaces needs quotes,
// and the text keeps its inner spacing. A hash after a space starts a comment, but one inside a
// word is text. The word timeout is checked and dropped, leaving "MainMenu" and "12".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsedLines,
    ::testing::Values(
        GoodLine{"Frames", "frames 600", "frames", {"600"}},
        GoodLine{"CommentAfterTheCommand", "  seconds 2.5   # the splash", "seconds", {"2.5"}},
        GoodLine{"UntilSceneWithTimeout",
                 "until-scene MainMenu timeout 12",
                 "until-scene",
                 {"MainMenu", "12"}},
        GoodLine{"PathTakesTheRestOfTheLine",
                 "click Shop Canvas/Buy Now",
                 "click",
                 {"Shop Canvas/Buy Now"}},
        GoodLine{"QuotedPathThenText",
                 R"(type "Profile/Name Field" Officer  Jones)",
                 "type",
                 {"Profile/Name Field", "Officer  Jones"}},
        GoodLine{"QuotedTextLosesItsQuotes",
                 R"(set-text userName "  spaced  ")",
                 "set-text",
                 {"userName", "  spaced  "}},
        GoodLine{"EmptyQuotedText", R"(expect-label Title "")", "expect-label", {"Title", ""}},
        GoodLine{
            "QuotesInsideTextStay", R"(expect-log he said "hi")", "expect-log", {"he said \"hi\""}},
        GoodLine{"HashInsideAWordIsText",
                 "expect-label Title <color=#ff0000>Go",
                 "expect-label",
                 {"Title", "<color=#ff0000>Go"}},
        GoodLine{"KeyNameWithASpace", "key left shift down", "key", {"left shift", "down"}},
        GoodLine{"AxisNameWithASpace", "axis Mouse X -0.5", "axis", {"Mouse X", "-0.5"}},
        GoodLine{
            "DragPathThenValue", "drag Settings/Volume 0.8", "drag", {"Settings/Volume", "0.8"}},
        GoodLine{"FloatWithTolerance",
                 "expect-float musicVolume 0.5 0.01",
                 "expect-float",
                 {"musicVolume", "0.5", "0.01"}},
        GoodLine{"ActiveFlag",
                 "expect-active Pause Menu false",
                 "expect-active",
                 {"Pause Menu", "false"}},
        GoodLine{"WallClockMove", "wall-clock +1h30m", "wall-clock", {"+1h30m"}},
        GoodLine{"WallClockTime",
                 "wall-clock 2026-03-01T08:30:00Z",
                 "wall-clock",
                 {"2026-03-01T08:30:00Z"}},
        GoodLine{"AdAnswer", "ad next close-early", "ad", {"next", "close-early"}},
        GoodLine{"EventToOneService",
                 "expect-event StartGame game",
                 "expect-event",
                 {"StartGame", "game"}},
        GoodLine{"DumpEverything", "dump", "dump", {}}),
    [](const auto& info) { return info.param.name; });

// One line that must be refused, with the complete message expected for it.
struct BadLine {
    const char* name;
    const char* line;
    const char* error;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.line;
}

class MalformedLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(MalformedLines, AreRefusedWithWhatIsWrong) {
    ScriptCommand c;
    std::string error;
    // The message does not mention the line number passed in; parse reports that separately, as
    // errorLine.
    EXPECT_FALSE(ScriptParser().parseLine(GetParam().line, 1, c, error));
    EXPECT_EQ(error, GetParam().error);
}

// Most rows pair a wrong argument with a message that quotes it and ends in the command's usage.
// Seconds are limited through frames: at 60 frames a second, 100000000 frames last 1666666.67 s,
// so 1666666 is the largest whole number of seconds allowed. The rows with huge values check that
// the limit is applied to the number as written, before a conversion could overflow. "load" is
// refused as unknown because only the Acts grammar has it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedLines,
    ::testing::Values(
        BadLine{"UnknownCommand", "fames 10", "unknown command 'fames'"},
        BadLine{"FramesAsText", "frames ten",
                "'ten' is not a whole number from 0 to 100000000 (usage: frames N)"},
        BadLine{"NegativeFrames", "frames -1",
                "'-1' is not a whole number from 0 to 100000000 (usage: frames N)"},
        BadLine{"MissingArgument", "set-int coins", "missing VALUE (usage: set-int KEY VALUE)"},
        BadLine{"MissingName", "expect-scene", "missing NAME (usage: expect-scene NAME)"},
        BadLine{"TooMany", "frames 1 2", "unexpected '2' (usage: frames N)"},
        BadLine{"IntOutOfRange", "set-int coins 3000000000",
                "'3000000000' is not a whole number from -2147483648 to 2147483647 (usage: "
                "set-int KEY VALUE)"},
        BadLine{"NegativeSeconds", "seconds -2",
                "'-2' is not a number of seconds from 0 to 1666666 (100000000 frames) (usage: "
                "seconds S)"},
        BadLine{"SecondsPastTheFrameCap", "seconds 153722867280912930",
                "'153722867280912930' is not a number of seconds from 0 to 1666666 (100000000 "
                "frames) (usage: seconds S)"},
        BadLine{"TimeoutPastTheFrameCap", "until-scene Gameplay timeout 1e300",
                "'1e300' is not a number of seconds from 0 to 1666666 (100000000 frames) "
                "(usage: until-scene NAME [timeout S])"},
        BadLine{"WallClockPastItsEnd", "wall-clock 9999-12-31T00:00:00Z",
                "'9999-12-31T00:00:00Z' is outside the times the clock holds "
                "(1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z) (usage: wall-clock "
                "+DURATION|ISO-TIME)"},
        BadLine{"WallClockBeforeItsStart", "wall-clock 0001-01-01",
                "'0001-01-01' is outside the times the clock holds (1677-09-21T00:12:44Z to "
                "2262-04-11T23:47:16Z) (usage: wall-clock +DURATION|ISO-TIME)"},
        BadLine{"NotANumber", "axis Horizontal left",
                "'left' is not a number (usage: axis NAME VALUE)"},
        BadLine{"UnknownKey", "key hyperspace down",
                "'hyperspace' is not a key name (the keys: a, b, c, d, e, f, g, h, i, j, k, l, "
                "m, n, o, p, q, r, s, t, u, v, w, x, y, z, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, space, "
                "enter, escape, tab, backspace, up, down, left, right, left shift, right shift, "
                "left ctrl, right ctrl, left alt, right alt, f1, f2, f3, f4, f5, f6, f7, f8, f9, "
                "f10, f11, f12) (usage: key NAME down|up|tap)"},
        BadLine{"BadChoice", "key e pressed",
                "'pressed' is not one of down|up|tap (usage: key NAME down|up|tap)"},
        BadLine{"UnknownService", "expect-event StartGame firebase",
                "'firebase' is not one of cloud|game|attribution (usage: expect-event NAME "
                "[cloud|game|attribution])"},
        BadLine{"BadWallClock", "wall-clock tomorrow",
                "'tomorrow' is neither a duration like +24h nor a time like "
                "2026-03-01T08:30:00Z (usage: wall-clock +DURATION|ISO-TIME)"},
        BadLine{"BadTimeoutWord", "until-scene MainMenu after 3",
                "'after' where 'timeout S' may follow (usage: until-scene NAME [timeout S])"},
        BadLine{"UnterminatedQuote", "set-text userName \"Officer", "unterminated quote"},
        BadLine{"TextAfterAClosingQuote", "click \"Play\"Now",
                "a closing quote must be followed by a space"},
        BadLine{"RecordingOnlyAct", "load MainMenu", "unknown command 'load'"}),
    [](const auto& info) { return info.param.name; });

TEST(ScriptParser, NamesTheFirstMalformedLineAndSkipsCommentsAndBlanks) {
    std::istringstream in("# a comment\r\n\r\nframes 1\r\nexpect-scene Splash\nfames 2\nbad\n");
    ScriptParser::Result r = ScriptParser().parse(in);
    EXPECT_EQ(r.errorLine, 5);
    EXPECT_EQ(r.error, "unknown command 'fames'");
    // The commands before the bad line are kept. This has to stop the test on a wrong count,
    // because the lines below index into the vector.
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[1].text, "expect-scene Splash");
}

TEST(ScriptParser, ActsParseOnlyWhatAReplayPerforms) {
    // This grammar reverses two results of the default one: "load" is accepted and "frames" is
    // refused, with a message that says why and not that the verb is unknown.
    ScriptParser acts(ScriptParser::Grammar::Acts);
    ScriptCommand c;
    std::string error;
    EXPECT_TRUE(acts.parseLine("load MainMenu", 1, c, error));
    EXPECT_FALSE(acts.parseLine("frames 1", 1, c, error));
    EXPECT_EQ(error, "'frames' is not an act a replay performs");
    EXPECT_TRUE(ScriptParser::isAct("click"));
    EXPECT_FALSE(ScriptParser::isAct("key"));
}

// What a recording writes for an act must read back to the same act.
TEST(ScriptParser, FormattedActsParseBackToTheSameArguments) {
    // Each text would be damaged if it were written bare. The empty text and the outer spaces
    // would vanish, a leading quote would open a quoted text, "#hash" would be dropped as a
    // comment, and a line break would cut the act in two once the recording is read line by line.
    const std::vector<std::string> texts = {
        "plain",       "two words",   "",          "  edges  ", "\"leading quote", "#hash",
        "back\\slash", "line\nbreak", "tab\there", "mid\"quote"};
    ScriptParser acts(ScriptParser::Grammar::Acts);
    for (const std::string& text : texts) {
        // The path has a space and is followed by text, so format has to quote it too, or the
        // split would fall after "Panel/Name".
        std::vector<std::string> args = {"Panel/Name Field", text};
        std::string line = ScriptParser::format("type", args);
        ScriptCommand c;
        std::string error;
        ASSERT_TRUE(acts.parseLine(line, 1, c, error)) << line << ": " << error;
        EXPECT_EQ(c.args, args) << line;
    }
}

}  // namespace
}  // namespace bl::app
