/*
 * Checks the text form of a recording: what Recording::read() takes from it, which texts it
 * refuses and with what message, and which command line options may travel in it. Reading only
 * stores the option lines; applyOptions() later judges them and writes them into an Options. Both
 * return false on failure and put the reason in `error`, and the tests compare that text in full,
 * so rewording a message means changing it here too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script/recording.h"
#include "app/script/wall_time_text.h"

namespace bl::app {
namespace {

const char* const kHeader =
    "# a comment\n"
    "bluelight-recording 1\n"
    "seed 7\n"
    "frame-time 0.02\n"
    "start-time 2026-03-01T08:30:00Z\n"
    "scene Splash\n";

// Each kind of line has to land in its own list. Quotes keep a name with a space together and are
// gone after reading, as in "left shift". The three lines that begin with a frame number become
// events, while hash and end lines are kept apart from them.
TEST(Recording, ReadsItsHeaderEventsAndHashes) {
    std::istringstream in(std::string(kHeader) +
                          "option --ad-fill 0.5\n"
                          "store int coins 250\n"
                          "store text userName \"Officer Jones\"\n"
                          "0 keys e \"left shift\"\n"
                          "0 do click \"Ui/Panel/Play\"\n"
                          "4 axis \"Mouse X\" -0.25\n"
                          "hash 600 0123456789abcdef\n"
                          "end 750 fedcba9876543210\n");
    Recording r;
    std::string error;
    ASSERT_TRUE(r.read(in, error)) << error;
    EXPECT_EQ(r.seed, 7u);
    EXPECT_DOUBLE_EQ(r.frameTime, 0.02);
    EXPECT_EQ(WallTimeText::formatTime(r.startTime), "2026-03-01T08:30:00Z");
    EXPECT_EQ(r.scene, "Splash");
    ASSERT_EQ(r.store.size(), 2u);
    // The comparison covers the type as well as the text, so a name read as something other than
    // text would fail.
    EXPECT_EQ(r.store[1].second, StoreValue(std::string("Officer Jones")));
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0].args, (std::vector<std::string>{"e", "left shift"}));
    // An event of kind `do` carries a parsed act: its verb and its arguments, split by the same
    // quoting rule.
    EXPECT_EQ(r.events[1].act.verb, "click");
    EXPECT_EQ(r.events[1].act.args, (std::vector<std::string>{"Ui/Panel/Play"}));
    EXPECT_EQ(r.events[2].frame, 4);
    ASSERT_EQ(r.hashes.size(), 1u);
    EXPECT_EQ(r.hashes[0].frame, 600);
    ASSERT_TRUE(r.end.has_value());
    EXPECT_EQ(r.end->hex, "fedcba9876543210");

    // The option line has been waiting in the recording as text; only here does it become a
    // setting.
    Options o;
    ASSERT_TRUE(r.applyOptions(o, error)) << error;
    EXPECT_EQ(o.adFill, 0.5);
}

struct BadRecording {
    const char* name;
    std::string text;
    const char* error;
};

// GoogleTest finds this through the parameter's type, so it has to stay in the same namespace.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadRecording& c, std::ostream* os) {
    *os << c.name;
}

class BadRecordings : public ::testing::TestWithParam<BadRecording> {};

// A refusal has two halves: read() returns false, and the message names the line, or no line when
// the fault shows only once the whole text has been read.
TEST_P(BadRecordings, AreRefusedNamingTheLine) {
    std::istringstream in(GetParam().text);
    Recording r;
    std::string error;
    EXPECT_FALSE(r.read(in, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecordings,
    ::testing::Values(
        BadRecording{"Empty", "", "the recording is empty"},
        BadRecording{"NotARecording", "frames 10\n", "line 1: this is not a bluelight recording"},
        BadRecording{"NewerVersion", "bluelight-recording 2\n",
                     "line 1: recordings of version 2 cannot be played; this build plays "
                     "version 1"},
        BadRecording{"NoScene", "bluelight-recording 1\nseed 1\n",
                     "the recording names no first scene"},
        BadRecording{"FramesOutOfOrder", std::string(kHeader) + "5 keys e\n3 keys\n",
                     "line 8: frame 3 comes after frame 5"},
        BadRecording{"UnknownEvent", std::string(kHeader) + "0 jump\n",
                     "line 7: unknown event 'jump'"},
        BadRecording{"UnknownKey", std::string(kHeader) + "0 keys hyperspace\n",
                     "line 7: 'hyperspace' is not a key name"},
        BadRecording{"NotAnAct", std::string(kHeader) + "0 do frames 3\n",
                     "line 7: 'frames' is not an act a replay performs"},
        BadRecording{"MalformedAct", std::string(kHeader) + "0 do set-int coins lots\n",
                     "line 7: 'lots' is not a whole number from -2147483648 to 2147483647 "
                     "(usage: set-int KEY VALUE)"},
        BadRecording{"BadMask", std::string(kHeader) + "0 mouse-buttons 300\n",
                     "line 7: mouse-buttons takes a bit mask from 0 to 255"},
        BadRecording{"BadFrameTime", std::string(kHeader) + "0 frame-time 0\n",
                     "line 7: frame-time takes seconds above 0, at most 1"},
        BadRecording{"BadHash", std::string(kHeader) + "hash 600 xyz\n",
                     "line 7: hash takes N and 16 hex digits"},
        BadRecording{"BadStoreType", std::string(kHeader) + "store bool x 1\n",
                     "line 7: 'bool' is not int, float or text"},
        BadRecording{"BadStartTime", std::string(kHeader) + "start-time noon\n",
                     "line 7: start-time takes a time like 2026-03-01T08:30:00Z"},
        BadRecording{"StartTimePastTheClock", std::string(kHeader) + "start-time 9999-12-31\n",
                     "line 7: '9999-12-31' is outside the times the clock holds "
                     "(1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z)"},
        BadRecording{"EventPastTheLongestReplay",
                     std::string(kHeader) + "9223372036854775807 keys a\n",
                     "line 7: frame 9223372036854775807 is past the longest replay (100000000 "
                     "frames)"},
        BadRecording{"EndPastTheLongestReplay",
                     std::string(kHeader) + "end 9223372036854775807 fedcba9876543210\n",
                     "line 7: frame 9223372036854775807 is past the longest replay (100000000 "
                     "frames)"},
        BadRecording{"UnterminatedQuote", std::string(kHeader) + "0 buttons \"Fire\n",
                     "line 7: unterminated quote"}),
    [](const auto& info) { return info.param.name; });

// Writes the options of one run as recording lines and reads them into fresh Options. The unset
// adShow has to stay unset, so a replay can still tell "not given" from a value.
TEST(Recording, OptionsThatChangeTheGameComeBack) {
    Options played;
    played.offline = true;
    played.adFill = 0.25;
    played.adLatency = 1.5;
    played.adCloseEarly = true;
    played.probeUrl = "http://localhost:9/probe";
    Recording r;
    r.options = Recording::optionLines(played);
    Options replayed;
    std::string error;
    ASSERT_TRUE(r.applyOptions(replayed, error)) << error;
    EXPECT_TRUE(replayed.offline);
    EXPECT_EQ(replayed.adFill, 0.25);
    EXPECT_EQ(replayed.adLatency, 1.5);
    EXPECT_FALSE(replayed.adShow.has_value());
    EXPECT_TRUE(replayed.adCloseEarly);
    EXPECT_EQ(replayed.probeUrl, "http://localhost:9/probe");

    // Each option line is a list of words, the name first and its value after it. A bad value is
    // reported with the parser's own message behind a prefix that says it came from the recording.
    r.options = {{"--ad-fill", "lots"}};
    EXPECT_FALSE(r.applyOptions(replayed, error));
    EXPECT_EQ(error, "the recording's options are not understood: bad value 'lots' for --ad-fill");
}

// One option line of a recording, with what the replay's own command line says about the remote
// configuration.
struct RecordedOption {
    const char* name;
    std::vector<std::string> line;  // the recording's option line
    std::string commandLine;        // --remote-config given to the replay
    const char* error;              // empty when the replay takes it
};

void PrintTo(const RecordedOption& c, std::ostream* os) {
    *os << c.name;
}

class RecordedOptions : public ::testing::TestWithParam<RecordedOption> {};

// A recording only carries what changes the game; what a replay reads or runs for comes from
// the replay itself.
TEST_P(RecordedOptions, AreTakenOnlyWhenTheyChangeTheGame) {
    Recording r;
    r.options = {GetParam().line};
    Options replayed;
    // Set before applyOptions(), as a real command line would have been read by then; the recorded
    // value is compared with it.
    replayed.remoteConfig = GetParam().commandLine;
    std::string error;
    // Success and an empty message go together: an accepted line must leave `error` empty, and a
    // refused one must fill it.
    EXPECT_EQ(r.applyOptions(replayed, error), std::string(GetParam().error).empty());
    EXPECT_EQ(error, GetParam().error);
}

// An option outside the accepted list is refused by name, whether it exists (--frames) or not
// (--warp), and the form with "=" is split first, so --data-dir=/home/officer is reported as
// --data-dir. A remote configuration file is read only if the replay was given the same one:
// rc.json on both sides passes, while /etc/shadow on one side does not. An https address needs no
// such match, and a plain http one passes the list but is then refused for want of --allow-http.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedOptions,
    ::testing::Values(
        RecordedOption{"Frames",
                       {"--frames", "5"},
                       "",
                       "the recording's option --frames is not one a replay takes (it takes "
                       "--offline, --remote-config, --allow-http, --probe-url and the --ad- "
                       "options)"},
        RecordedOption{"DataDir",
                       {"--data-dir=/home/officer"},
                       "",
                       "the recording's option --data-dir is not one a replay takes (it takes "
                       "--offline, --remote-config, --allow-http, --probe-url and the --ad- "
                       "options)"},
        RecordedOption{"Unknown",
                       {"--warp"},
                       "",
                       "the recording's option --warp is not one a replay takes (it takes "
                       "--offline, --remote-config, --allow-http, --probe-url and the --ad- "
                       "options)"},
        RecordedOption{"ConfigFileNotGiven",
                       {"--remote-config", "/etc/shadow"},
                       "",
                       "the recording read its remote configuration from the file "
                       "'/etc/shadow'; a replay reads it only when its own command line gives "
                       "the same --remote-config"},
        RecordedOption{"ConfigFileGiven", {"--remote-config", "rc.json"}, "rc.json", ""},
        RecordedOption{"ConfigAddress", {"--remote-config", "https://config.test/rc"}, "", ""},
        RecordedOption{"PlainHttpNeedsItsSwitch",
                       {"--remote-config", "http://localhost:8/rc"},
                       "",
                       "the recording's options are not understood: --remote-config fetches "
                       "over https only; add --allow-http for a local test server"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bl::app
