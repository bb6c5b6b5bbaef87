/*
 * Records a session, replays it in a fresh one and checks that both end with the same store and
 * the same state hashes. RoundTrip::record() has to come first: it writes the file and fills
 * `output` and `played`, which the tests then compare with what replay() returns. Between the two,
 * edit() can drop lines from the file to make a replay diverge or end early. The Recorder tests
 * cover files that cannot be written, must not be replaced, or fail while being written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/command_runner.h"
#include "app/script/input_recorder.h"
#include "app/script/recording.h"
#include "app/script/replayer.h"
#include "app/script/script_parser.h"
#include "app/script/scripted_play.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/store/key_value_store.h"
#include "tests/app/script_fixture.h"
#include "tests/support/scratch_file.h"

namespace bl::app {
namespace {

using Store = std::map<std::string, std::string>;

// Puts the type in front of each value, so two stores compare equal only if the types match too:
// the number 700 becomes "int 700" and the text "text 700". Floats are written with six decimals,
// so smaller differences do not show here.
Store contents(const KeyValueStore& store) {
    Store out;
    for (const std::string& key : store.keys()) {
        auto v = store.read(key);
        if (auto* i = std::get_if<std::int32_t>(&*v)) out[key] = "int " + std::to_string(*i);
        if (auto* f = std::get_if<float>(&*v)) out[key] = "float " + std::to_string(*f);
        if (auto* s = std::get_if<std::string>(&*v)) out[key] = "text " + *s;
    }
    return out;
}

std::vector<std::string> hashLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // rfind() with position 0 matches only at the start of the line. The replay's own "replay:
        // state hash at frame" messages are therefore not counted.
        if (line.rfind("state hash at frame ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

class RoundTrip : public ::testing::Test {
  protected:
    // One file per test: ctest runs them side by side.
    std::filesystem::path file = bl::test::scratchFile(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".rec");

    void TearDown() override { std::filesystem::remove(file); }

    // Plays the fixture as a player and a script would, recording it.
    void record() {
        Options o = test::scriptedOptions();
        o.record = file;
        std::shared_ptr<InputRecorder> recorder;
        auto session = test::fixtureSession(o, [&](GameSession& s) {
            s.engine().store().setInt("coins", 700);  // saves the session starts from
            // Started after coins is set, so the recording takes the 700 along. replay() sets no
            // coins itself and still has to end with them.
            recorder = startRecording(s);
        });
        ASSERT_TRUE(recorder);
        std::ostringstream dumped;
        CommandRunner runner(*session, dumped);
        // Acts run by the script reach the recorder through this hook. Input set directly on `in`
        // does not pass through here.
        runner.actions().performed = [&](const std::string& line) { recorder->act(line); };
        // Runs one script line as a player's script would. An ASSERT inside a lambda leaves only
        // the lambda, so after a failure the remaining lines still run.
        auto run = [&](const std::string& line) {
            ScriptCommand c;
            std::string error;
            ASSERT_TRUE(ScriptParser().parseLine(line, 1, c, error)) << error;
            ASSERT_EQ(runner.run(c).found, "") << line;
        };
        Input& in = session->engine().input();
        GameSession& s = *session;
        auto frames = [&](int n, double frameTime = 1.0 / 60.0) {
            for (int i = 0; i < n; ++i)
                s.step(frameTime);
        };

        ::testing::internal::CaptureStdout();
        run("click Play");
        // Taps that go down and up between two frames.
        in.setKey(Key::E, true);
        in.setKey(Key::E, false);
        in.setButton("Fire2", true);
        in.setButton("Fire2", false);
        frames(1);
        in.setMousePosition({320, 200});
        in.setMouseButton(0, true);
        in.addMouseDelta({3, -4}, 1);
        frames(1);
        in.setMouseButton(0, false);
        in.setAxis("Horizontal", 0.5f);
        in.setAcceleration({0.1f, -0.9f, 0.2f});
        frames(100);
        in.setAxis("Horizontal", 0);
        run("key space tap");
        // The new seed sits between two taps of the same key, and the clock jump before another
        // tap, so the replay has to perform them at the same points of the run.
        run("seed 99");
        run("key space tap");
        run("wall-clock +24h");
        run("key t tap");
        run("type Name Officer Jones");
        run("drag Volume 0.3");
        run("press Pedal");
        // A window's frames vary in length.
        frames(40, 0.033);
        frames(3, 0.0125);
        run("release Pedal");
        // Long enough to pass frame 600, where a hash is printed during play.
        frames(600);
        // Fetching the captured text also ends the capture, so a second one is started for what
        // shutdown() prints, and both are joined.
        output = ::testing::internal::GetCapturedStdout();
        ::testing::internal::CaptureStdout();
        session->shutdown();
        output += ::testing::internal::GetCapturedStdout();
        played = contents(session->engine().store());
    }

    // Replays the recording in a fresh session; its exit code.
    int replay(std::string& out, Store& store) {
        std::ifstream in(file);
        Recording recording;
        std::string error;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(recording.read(in, error)) << error;
        Options o = test::scriptedOptions();
        // Seed, frame time and first scene have to be known before the session is built, so they
        // are copied from the recording by hand.
        o.seed = recording.seed;
        o.frameTime = recording.frameTime;
        o.scene = recording.scene;
        Replayer replayer(recording);
        // prepare() runs at the same point of the set-up where record() saved its coins, before
        // the session plays its first frame.
        auto session = test::fixtureSession(o, [&](GameSession& s) { replayer.prepare(s); });
        std::ostringstream printed;
        int code = replayer.play(*session, printed);
        out = printed.str();
        store = contents(session->engine().store());
        return code;
    }

    // Rewrites the recording, keeping the lines `keep` accepts.
    void edit(const std::function<bool(const std::string&)>& keep) {
        std::ifstream in(file);
        std::string kept;
        for (std::string line; std::getline(in, line);) {
            if (keep(line)) kept += line + "\n";
        }
        // The whole file has been read into `kept` by now. It is closed first because the next
        // line empties and rewrites the same file.
        in.close();
        std::ofstream(file, std::ios::trunc) << kept;
    }

    std::string output;
    Store played;
};

TEST_F(RoundTrip, TheReplayReachesTheSameStateAndHashes) {
    record();
    EXPECT_EQ(played["coins"], "int 700");
    EXPECT_EQ(played["clicks"], "int 1");
    EXPECT_EQ(played["taps"], "int 1") << "a key tapped between frames counts";
    EXPECT_EQ(played["fire"], "int 1");
    EXPECT_EQ(played["mouseDowns"], "int 1");
    EXPECT_EQ(played["userName"], "text Officer Jones");
    EXPECT_EQ(played["pedal"], "int 0");
    // These values depend on chance and frame times, so only their presence is checked here. The
    // comparison of the two stores below then demands that the replay reaches the same ones.
    EXPECT_EQ(played.count("draw"), 1u);
    EXPECT_EQ(played.count("seconds"), 1u);
    // One hash at frame 600 and one at the last frame, 748. The calls to frames() make 1 + 1 + 100
    // + 40 + 3 + 600 = 745 of those; the other 3 pass outside them.
    ASSERT_EQ(hashLines(output).size(), 2u) << output;

    std::string out;
    Store replayed;
    EXPECT_EQ(replay(out, replayed), 0) << out;
    EXPECT_EQ(replayed, played);
    EXPECT_EQ(hashLines(out), hashLines(output));
    EXPECT_NE(out.find("replay: 2 state hashes over 748 frames match the recording"),
              std::string::npos)
        << out;
}

TEST_F(RoundTrip, AReplayThatDivergesSaysWhere) {
    record();
    // Without the click on Play the game takes another course from the start. Both hashes are
    // reported, so the replay goes on to the end after the first mismatch, and its exit code is 1.
    edit([](const std::string& line) { return line.find(" do click ") == std::string::npos; });
    std::string out;
    Store replayed;
    EXPECT_EQ(replay(out, replayed), 1);
    EXPECT_EQ(replayed.count("clicks"), 0u);
    EXPECT_NE(out.find("replay: state hash at frame 600 is "), std::string::npos) << out;
    EXPECT_NE(out.find("replay: state hash at frame 748 is "), std::string::npos) << out;
}

TEST_F(RoundTrip, ARecordingCutShortReplaysWhatItHolds) {
    record();
    bool cut = false;
    // `cut` turns true at the first hash line and stays true, so that line and all after it are
    // dropped, the end line included.
    edit([&](const std::string& line) { return !(cut = cut || line.rfind("hash ", 0) == 0); });
    std::ifstream in(file);
    Recording recording;
    std::string error;
    ASSERT_TRUE(recording.read(in, error)) << error;
    EXPECT_FALSE(recording.end.has_value());
    // Frames count from 0, so an event in frame 4 needs 5 frames to be played. Without an end line
    // the last event decides the length.
    EXPECT_EQ(Replayer(recording).frames(), recording.events.back().frame + 1);
    std::string out;
    Store replayed;
    // With no hash to compare, the replay counts as a success but says so in its output.
    EXPECT_EQ(replay(out, replayed), 0);
    EXPECT_NE(out.find("the recording holds no hashes"), std::string::npos) << out;
}

TEST(Recorder, ARecordingThatCannotBeWrittenIsRefused) {
    Options o = test::scriptedOptions();
    // The folder in between does not exist. The recorder has to report that and must not create
    // it; the session itself still starts.
    o.record = bl::test::scratchFile("no") / "such" / "dir.rec";
    std::shared_ptr<InputRecorder> recorder;
    auto session = test::fixtureSession(o, [&](GameSession& s) { recorder = startRecording(s); });
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->recording());
    EXPECT_EQ(recorder->problem(), "cannot write the recording '" + o.record.string() + "'");
    EXPECT_TRUE(session->engine().log().contains("cannot write the recording"));
    EXPECT_FALSE(std::filesystem::exists(o.record.parent_path()));
}

TEST(Recorder, NeverOverwritesAFileThatIsNotARecording) {
    Options o = test::scriptedOptions();
    o.record = bl::test::scratchFile("notes.txt");
    // The temporary stream closes at the end of this statement, so the notes are on disk before
    // the session looks at the file.
    std::ofstream(o.record) << "my notes\n";
    std::shared_ptr<InputRecorder> recorder;
    auto session = test::fixtureSession(o, [&](GameSession& s) { recorder = startRecording(s); });
    ASSERT_TRUE(recorder);
    EXPECT_FALSE(recorder->recording());
    EXPECT_EQ(recorder->problem(),
              "refusing to overwrite '" + o.record.string() + "': it is not a recording");
    std::ifstream kept(o.record);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "my notes");
}

TEST(Recorder, AFailedWriteIsReportedNotHidden) {
    Options o = test::scriptedOptions();
    // On Linux this device can be opened, but writing to it fails as if the disk were full. That
    // is why recording() is still true at the start.
    o.record = "/dev/full";
    std::shared_ptr<InputRecorder> recorder;
    auto session = test::fixtureSession(o, [&](GameSession& s) { recorder = startRecording(s); });
    ASSERT_TRUE(recorder);
    ASSERT_TRUE(recorder->recording());
    for (int i = 0; i < 10; ++i)
        session->step(1.0 / 60);
    session->shutdown();
    // Checked after shutdown, because buffered text may reach the device only when the file is
    // flushed or closed.
    EXPECT_EQ(recorder->problem(), "writing the recording '/dev/full' failed; it is incomplete");
}

}  // namespace
}  // namespace bl::app
