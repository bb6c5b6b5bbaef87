/*
 * Runs script commands against a live session of the fixture scene and checks both what each
 * command reports and what it did. A line is parsed and handed to CommandRunner, and the answer is
 * an empty string when the command held, or else the text of what it found. Tables cover the
 * touches and expectations; single tests cover frames, scenes, the clock, platform hooks, dumps
 * and recording. A new fixture object is made for each test, so store and frame count start
 * afresh, while the commands inside one test build on each other in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/command_runner.h"
#include "app/script/script_parser.h"
#include "app/script/wall_time_text.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/app/script_fixture.h"
#include "tests/support/scratch_file.h"

namespace bl::app {
namespace {

class Runner : public ::testing::Test {
  protected:
    std::unique_ptr<GameSession> session = test::fixtureSession();
    std::ostringstream dumped;
    // Has to stay below session and dumped: members are constructed in the order of their
    // declaration and destroyed in reverse, and the runner is built from both.
    CommandRunner runner{*session, dumped};

    // Runs one script line; the outcome's `found`, empty when it held.
    std::string run(const std::string& line) {
        ScriptCommand c;
        std::string error;
        // The prefix tells a mistyped line in a test apart from a command that ran and did not
        // hold.
        if (!ScriptParser().parseLine(line, 1, c, error)) return "malformed: " + error;
        return runner.run(c).found;
    }
    KeyValueStore& store() { return session->engine().store(); }
};

// A short script with its expected end. It needs at least one line, because both the test and
// PrintTo take the last one.
struct Case {
    const char* name;
    std::vector<std::string> lines;  // all but the last must hold
    const char* found;               // what the last one finds; empty when it holds
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.lines.back();
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one Runner already has.
class Commands : public Runner, public ::testing::WithParamInterface<Case> {};

TEST_P(Commands, HoldOrSayWhatTheyFound) {
    const auto& lines = GetParam().lines;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        ASSERT_EQ(run(lines[i]), "") << lines[i];
    EXPECT_EQ(run(lines.back()), GetParam().found);
}

// An object can be named by the tail of its path, so "Locked" finds Ui/Panel/Locked, and messages
// repeat the path as the script wrote it. A click on Play/Label counts for the button above it,
// while Title has no button to pass the click on to. "drag Volume 3" is held to the slider's upper
// end and stores 1. An object that is inactive itself is told apart from one that is inactive
// under a parent.
INSTANTIATE_TEST_SUITE_P(
    Touches, Commands,
    ::testing::Values(
        Case{"ClickAButton", {"click Ui/Panel/Play", "expect-int clicks 1"}, ""},
        Case{"ClickItsCaption", {"click Play/Label", "expect-int clicks 1"}, ""},
        Case{"ClickNothing", {"click Nowhere"}, "no object at 'Nowhere'"},
        Case{"ClickAnInactiveButton", {"click Panel/Hidden"}, "'Panel/Hidden' is inactive"},
        Case{"ClickUnderAnInactiveParent",
             {"click Off/Child"},
             "'Off/Child' is inactive under 'Off'"},
        Case{"ClickALockedButton", {"click Locked"}, "'Locked' is not interactable"},
        Case{"ClickALabel", {"click Title"}, "'Title' has no button (nothing on it takes a click)"},
        Case{"DragASlider", {"drag Volume 0.8", "expect-float musicVolume 0.8 0.001"}, ""},
        Case{"DragPastTheEnd", {"drag Volume 3", "expect-float musicVolume 1"}, ""},
        Case{"DragALabel", {"drag Title 0.5"}, "'Title' has no slider"},
        Case{"TypeAName", {"type Name Officer Jones", "expect-text userName Officer Jones"}, ""},
        Case{"TypeIntoAButton", {"type Play hello"}, "'Play' has no input field"},
        Case{"HoldAPedal",
             {"press Pedal", "expect-int pedal 1", "release Pedal", "expect-int pedal 0"},
             ""},
        Case{"ReleaseWhatIsNotHeld", {"release Pedal"}, "'Pedal' is not held (press it first)"},
        Case{"PressALabel",
             {"press Title"},
             "'Title' has no on-screen control (nothing on it takes a touch)"}),
    [](const auto& info) { return info.param.name; });

// Stored types have to match: float 5 does not satisfy "expect-int coins 5". Tolerances are
// absolute, so 0.5 against 0.6 misses 0.05 by as much again. For the clock, 2200-01-01 plus 20000
// days is 2254-10-05, and 20000 more would fall in 2309, past its end in 2262; 10000 days before
// 1700 falls in 1672, before its start. A move that does not fit is refused, but a clock carried
// to its end by the frames stops there and logs it.
INSTANTIATE_TEST_SUITE_P(
    Expectations, Commands,
    ::testing::Values(
        Case{"IntAbsent", {"expect-int coins 5"}, "'coins' is absent"},
        Case{"IntDiffers", {"set-int coins 4", "expect-int coins 5"}, "'coins' holds int 4"},
        Case{
            "IntHoldsAFloat", {"set-float coins 5", "expect-int coins 5"}, "'coins' holds float 5"},
        Case{"FloatOutsideTolerance",
             {"set-float v 0.5", "expect-float v 0.6 0.05"},
             "'v' holds float 0.5"},
        Case{"TextDiffers",
             {"set-text userName Bob", "expect-text userName Rob"},
             "'userName' holds text \"Bob\""},
        Case{"AbsentButPresent", {"set-int gems 2", "expect-absent gems"}, "'gems' holds int 2"},
        Case{"DeletedKey", {"set-int gems 2", "delete-key gems", "expect-absent gems"}, ""},
        Case{"ActiveButInactive", {"expect-active Hidden true"}, "'Hidden' is inactive"},
        Case{"InactiveParent",
             {"expect-active Off/Child true"},
             "'Off/Child' is inactive under 'Off'"},
        Case{"InactiveButActive", {"expect-active Title false"}, "'Title' is active"},
        Case{"ActiveOfNothing", {"expect-active Ghost false"}, "no object at 'Ghost'"},
        Case{"LabelOfAButton", {"expect-label Play PLAY"}, ""},
        Case{"LabelDiffers", {"expect-label Title BLUE"}, "'Ui/Panel/Title' shows \"BLUELIGHT\""},
        Case{"LabelOfNoText", {"expect-label Mover x"}, "'Mover' has no text"},
        Case{"Fill", {"expect-fill Gauge 0.25"}, ""},
        Case{"FillDiffers", {"expect-fill Gauge 0.5 0.1"}, "'Gauge' is filled to 0.25"},
        Case{"Scene", {"expect-scene MainMenu"}, "the active scene is 'Fixture'"},
        Case{"TimeScale", {"expect-timescale 0"}, "the time scale is 1"},
        Case{"LogMissing", {"expect-log never written"}, "no log line contains \"never written\""},
        Case{"UnknownScene", {"scene Garage"}, "no scene is registered as 'Garage'"},
        Case{"WallClockMovedPastItsEnd",
             {"wall-clock 2200-01-01", "wall-clock +20000d", "wall-clock +20000d"},
             "the wall clock at 2254-10-05T00:00:00Z cannot move to +20000d: it holds only "
             "1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z"},
        Case{"WallClockMovedBeforeItsStart",
             {"wall-clock 1700-01-01", "wall-clock -10000d"},
             "the wall clock at 1700-01-01T00:00:00Z cannot move to -10000d: it holds only "
             "1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z"},
        Case{"WallClockFollowsTheFramesToItsEnd",
             {"wall-clock 2262-04-11T23:47:16Z", "seconds 2",
              "expect-log the wall clock has reached the last time it holds and stops there"},
             ""},
        Case{"SceneNeverComes",
             {"until-scene MainMenu timeout 0.5"},
             "the active scene is still 'Fixture' after 0.5 s"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Runner, CommandsNeedingAnAbsentServiceNameIt) {
    // Empties all the hooks, so that each command below finds the service it needs absent and says
    // so instead of passing.
    session->hooks = {};
    EXPECT_EQ(run("expect-event StartGame"), "this build has no analytics service to ask");
    EXPECT_EQ(run("offline on"), "this build has no network service to take offline");
    EXPECT_EQ(run("ad next fill"), "this build has no ad stand-ins to answer");
}

TEST_F(Runner, FramesAndSecondsStepAtTheFixedFrameTime) {
    EXPECT_EQ(run("frames 3"), "");
    EXPECT_EQ(run("seconds 0.5"), "");
    // 3 frames and 0.5 s at 60 frames a second, which is 3 + 30 = 33. The runner and the session
    // count separately and have to agree.
    EXPECT_EQ(runner.frames(), 33);
    EXPECT_EQ(session->frame(), 33);
    EXPECT_NEAR(session->engine().time().time(), 33.0 / 60.0, 1e-6);
}

TEST_F(Runner, SceneLoadsAndWaitsUntilItIsActive) {
    EXPECT_EQ(run("scene MainMenu"), "");
    EXPECT_EQ(run("expect-scene MainMenu"), "");
    // A load needs some frames to take effect. The command steps them itself and returns once the
    // scene is active, so a script needs no wait after it.
    EXPECT_LE(runner.frames(), 3);
    // The condition is tested before any frame is waited for, so a timeout of 0 still holds for a
    // scene that is already active.
    EXPECT_EQ(run("until-scene MainMenu timeout 0"), "");
}

TEST_F(Runner, SceneOfTheActiveSceneStartsItOver) {
    // Leaves a mark that only a rebuild removes. If the command did nothing because Fixture is
    // already active, the label would still read "changed".
    session->engine().world().find("Title")->getComponent<Text>()->text = "changed";
    EXPECT_EQ(run("scene Fixture"), "");
    EXPECT_EQ(run("expect-label Title BLUELIGHT"), "");
}

TEST_F(Runner, ATappedKeyIsSeenDownInOneFrame) {
    EXPECT_EQ(run("key e tap"), "");
    // These extra frames would raise the count if the press were seen as new more than once. The
    // tap takes one frame of its own, hence 4 in all.
    EXPECT_EQ(run("frames 3"), "");
    EXPECT_EQ(run("expect-int taps 1"), "");
    EXPECT_EQ(runner.frames(), 4);
}

TEST_F(Runner, AxesMoveWhatReadsThem) {
    EXPECT_EQ(run("axis Horizontal 1"), "");
    EXPECT_EQ(run("frames 60"), "");
    GameObject* mover = session->engine().world().find("Mover");
    ASSERT_NE(mover, nullptr);
    // Mover adds 1 * 1/60 * 10 in each of the 60 frames. The tolerance takes up the rounding of
    // the summed floats.
    EXPECT_NEAR(mover->transform().position().x, 10, 0.01);
}

TEST_F(Runner, TheWallClockMovesByADurationOrToATime) {
    Clock& clock = session->engine().clock();
    WallTime before = clock.now();
    EXPECT_EQ(run("wall-clock +24h"), "");
    // An exact comparison works because no frame is stepped between the two readings, and this
    // clock moves only with commands and frames.
    EXPECT_EQ(clock.now() - before, std::chrono::hours(24));
    EXPECT_EQ(run("wall-clock 2030-01-02T03:04:05Z"), "");
    EXPECT_EQ(WallTimeText::formatTime(clock.now()), "2030-01-02T03:04:05Z");
    // The clock then moves with the frames.
    EXPECT_EQ(run("seconds 1"), "");
    // A sixtieth of a second is not a whole number of nanoseconds, and formatTime writes any
    // fraction it finds. The text therefore matches only if 60 steps add up to exactly one second,
    // with no rounding left over.
    EXPECT_EQ(WallTimeText::formatTime(clock.now()), "2030-01-02T03:04:06Z");
}

TEST_F(Runner, SeedStartsTheDrawsOver) {
    Random& random = session->engine().random();
    EXPECT_EQ(run("seed 42"), "");
    std::uint32_t first = random.nextU32();
    // Moves the generator on, so that the equal draw below can come only from seeding again and
    // not from a generator that stands still.
    random.nextU32();
    EXPECT_EQ(run("seed 42"), "");
    EXPECT_EQ(random.nextU32(), first);
}

TEST_F(Runner, LogExpectationsReadTheLinesOfThisRun) {
    logInfo("the siren is on");
    EXPECT_EQ(run("expect-log siren is on"), "");
    EXPECT_EQ(run("expect-no-log siren is off"), "");
    std::string found = run("expect-no-log siren");
    // rfind with position 0 matches only at the start, which leaves what follows "at" unchecked.
    EXPECT_EQ(found.rfind("the log says \"the siren is on\" at", 0), 0u) << found;
}

TEST_F(Runner, PlatformHooksAnswerWhenTheServicesAreInstalled) {
    std::vector<std::string> calls;
    session->hooks.adNext = [&](const std::string& a) {
        calls.push_back("ad " + a);
        // Refusing an answer is the hook's decision: the parser lets "earn" through, and false
        // from here becomes the command's failure.
        return a != "earn";
    };
    session->hooks.setOffline = [&](bool off) { calls.push_back(off ? "offline" : "online"); };
    session->hooks.eventSent = [&](const std::string& name, const std::string& service,
                                   std::size_t since) {
        calls.push_back("event " + name + " " + service + " " + std::to_string(since));
        return name == "StartGame";
    };
    EXPECT_EQ(run("ad next nofill"), "");
    EXPECT_EQ(run("ad next earn"), "the ad stand-ins do not take the answer 'earn'");
    EXPECT_EQ(run("offline on"), "");
    EXPECT_EQ(run("expect-event StartGame cloud"), "");
    EXPECT_EQ(run("expect-event Quit"), "no 'Quit' event was sent since the script started");
    // Refused calls are listed too, since the hooks were asked. "event Quit  0" has two spaces
    // because a command without a service passes an empty service name.
    EXPECT_EQ(calls, (std::vector<std::string>{"ad nofill", "ad earn", "offline",
                                               "event StartGame cloud 0", "event Quit  0"}));
}

TEST_F(Runner, AScreenshotWithoutARendererIsSkippedNotFailed) {
    session->hooks.screenshot = [](const std::filesystem::path&) {
        // This particular answer means that no picture can be made here. The command then holds
        // and leaves a log line, so a script with screenshots can still run without a renderer.
        return std::string(PlatformHooks::kNoRenderer);
    };
    EXPECT_EQ(run("screenshot shot.png"), "");
    EXPECT_EQ(run("expect-log screenshot shot.png skipped"), "");
    // A file that could not be written is a failure, with its reason.
    session->hooks.screenshot = [](const std::filesystem::path& f) {
        return "cannot write the screenshot '" + f.string() + "': Permission denied";
    };
    EXPECT_EQ(run("screenshot /shot.png"),
              "cannot write the screenshot '/shot.png': Permission denied");
}

TEST_F(Runner, AScreenshotIsWrittenWhereAnOffscreenContextCanBeMade) {
    std::filesystem::path file = bl::test::scratchFile("runner_shot.png");
    // A picture left by an earlier run would make the last check see a file that this run did not
    // write.
    std::filesystem::remove(file);
    EXPECT_EQ(run("screenshot " + file.string()), "");
    // Whether a picture can be made depends on the build and the machine, so the test reads from
    // the log which way it went and adapts the rest.
    bool skipped = session->engine().log().contains("skipped: this build has no offscreen");
    // Never over a file that is not a picture, nor into a folder that is not there.
    std::filesystem::path notes = bl::test::scratchFile("notes.txt");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command looks at the file.
    std::ofstream(notes) << "my notes";
    if (!skipped) {
        EXPECT_EQ(run("screenshot " + notes.string()),
                  "refusing to overwrite '" + notes.string() + "': it is not a PNG");
        std::ifstream kept(notes);
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ(text, "my notes");
        std::filesystem::path nowhere = bl::test::scratchFile("no") / "x.png";
        EXPECT_EQ(
            run("screenshot " + nowhere.string()),
            "cannot write the screenshot '" + nowhere.string() + "': No such file or directory");
        EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
    }
    // Exactly one of the two must be true: a file with no skip logged, or a skip logged with no
    // file.
    EXPECT_NE(std::filesystem::exists(file), skipped) << "written, or said to be skipped";
}

TEST_F(Runner, DumpShowsTheSubtreeWithFlagsComponentsAndValues) {
    session->engine().world().find("Volume")->getComponent<Slider>()->setValueWithoutNotify(0.5f);
    EXPECT_EQ(run("dump Ui/Panel"), "");
    std::string out = dumped.str();
    EXPECT_EQ(out.rfind("Ui/Panel (active): RectTransform\n", 0), 0u) << out;
    // Each level is indented by two more spaces, so the leading line break and spaces in the
    // pattern check that Play sits directly under the panel and Label under Play.
    EXPECT_NE(out.find("\n  Play (active): RectTransform, Image fill=1, Button interactable=true\n"
                       "    Label (active): RectTransform, Text text=\"PLAY\"\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("  Hidden (inactive): "), std::string::npos) << out;
    // Label's own flag is on, so the dump names the ancestor that makes it inactive, by its full
    // path.
    EXPECT_NE(out.find("    Label (inactive under 'Ui/Panel/Hidden'): "), std::string::npos);
    EXPECT_NE(out.find("Slider value=0.5 interactable=true"), std::string::npos) << out;
    EXPECT_EQ(run("dump Ghost"), "no object at 'Ghost'");
}

TEST_F(Runner, ActsReportTheLinesThatPerformThemAgain) {
    std::vector<std::string> lines;
    // Called with the line that would repeat an act, and only once the act has succeeded.
    runner.actions().performed = [&](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(run("click Play"), "");
    EXPECT_EQ(run("set-text userName \"Officer Jones\""), "");
    EXPECT_EQ(run("expect-int clicks 1"), "");
    EXPECT_EQ(run("key e down"), "");
    EXPECT_NE(run("click Locked"), "");
    EXPECT_EQ(run("scene MainMenu"), "");
    // Three of the six commands are missing: the expectation and the key are not acts, and the
    // click on Locked failed. The scene change is reported as "load", a verb that only the Acts
    // grammar reads. The quotes around the name are put back by the formatting, since parsing had
    // removed them.
    EXPECT_EQ(lines, (std::vector<std::string>{"click Play", "set-text userName \"Officer Jones\"",
                                               "load MainMenu"}));
}

}  // namespace
}  // namespace bl::app
