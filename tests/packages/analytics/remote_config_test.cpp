/*
 * Checks remote switches that are fetched from a JSON document, and the task object that reports
 * how a fetch ended. A fetch returns a task at once and ends it after a latency measured in game
 * time, so the tests run the game before they look at the status. Fetched values become readable
 * only after activate(). Conversion of single JSON values to booleans is tested apart, through a
 * static function that needs no game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "packages/analytics/document_remote_config.h"
#include "packages/analytics/task.h"
#include "packages/network/network.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using bl::analytics::DocumentRemoteConfig;
using bl::analytics::LastFetchStatus;
using bl::analytics::Task;
using bl::net::Json;

TEST(Task, ContinuationsRunOnTheMainThreadAfterTheEnd) {
    bl::test::HeadlessGame game;
    auto task = Task::make(game.engine());
    int ran = 0;
    // The continuation is registered before the task ends, and it captures ran by reference
    // without a lock. That is sound only because it runs on the thread that steps the game, which
    // is also the test's thread.
    task->continueWithOnMainThread([&](const Task& t) {
        EXPECT_TRUE(t.isFaulted());
        ++ran;
    });
    // The task is ended from another thread, and the join makes sure this has happened before
    // complete() is tried. The task then stays faulted with the error "late".
    std::thread([task] { task->fail("late"); }).join();
    task->complete();  // only the first end counts
    EXPECT_EQ(ran, 0) << "never inside the call that ended it";
    game.step();
    EXPECT_EQ(ran, 1);
    // A continuation added after the end is still run, and it too waits for the next step.
    task->continueWithOnMainThread([&](const Task& t) {
        EXPECT_EQ(t.error(), "late");
        ++ran;
    });
    game.step();
    EXPECT_EQ(ran, 2);
}

class DocumentConfig : public ::testing::Test {
  protected:
    bl::test::HeadlessGame game;
    fs::path file =
        fs::temp_directory_path() /
        ("bl-remote-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
    // fs::remove only returns false when there is no such file, so tests that write none pass
    // through here as well.
    void TearDown() override { fs::remove(file); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // fetch can read it.
    void write(const std::string& text) { std::ofstream(file) << text; }

    // Fetches and activates; the fetch task's status.
    Task::Status fetch(DocumentRemoteConfig& config) {
        auto task = config.fetch(0);
        // Covers latencies up to about half a second; the tests that use this helper pass 0.1 or
        // 0.2. With a longer one the returned status would still be that of an unfinished task.
        game.runFor(0.5);
        // Activation follows a failed fetch too, so these tests also show that activating without
        // new values does no harm to the status.
        config.activate();
        return task->status();
    }
};

TEST_F(DocumentConfig, WithoutADocumentTheFetchFails) {
    DocumentRemoteConfig config(game.engine(), "", 0.2);
    EXPECT_EQ(fetch(config), Task::Status::Faulted);
    EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Failure);
}

TEST_F(DocumentConfig, AnswersAfterItsLatencyFromTheFile) {
    write(R"({"adSwitchFirebase": true, "ResumeAd": 0, "MenuAds": "TRUE"})");
    DocumentRemoteConfig config(game.engine(), file.string(), 0.4);
    auto task = config.fetch(0);
    // The latency is 0.4 s. At 0.35 s the fetch is still pending; another 0.1 s brings the time to
    // 0.45 s and the fetch has ended.
    game.runFor(0.35);
    EXPECT_EQ(config.info().lastFetchStatus, LastFetchStatus::Pending);
    game.runFor(0.1);
    EXPECT_EQ(task->status(), Task::Status::Completed);
    EXPECT_FALSE(config.getBoolean("adSwitchFirebase")) << "not before activation";
    config.activate();
    EXPECT_TRUE(config.getBoolean("adSwitchFirebase"));
    // One value of each kind: the number 0 reads as false, the text "TRUE" as true whatever its
    // case, and a key that is not in the document as false without throwing.
    EXPECT_FALSE(config.getBoolean("ResumeAd"));
    EXPECT_TRUE(config.getBoolean("MenuAds"));
    EXPECT_FALSE(config.getBoolean("Absent"));
    EXPECT_EQ(config.info().fetchTime, game.clock().now());
}

struct BrokenCase {
    const char* name;
    const char* text;
};

// DocumentConfig already brings in ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would add a second Test base.
class BrokenDocument : public DocumentConfig, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDocument, FailsTheFetchWithALogLine) {
    write(GetParam().text);
    DocumentRemoteConfig config(game.engine(), file.string(), 0.1);
    EXPECT_EQ(fetch(config), Task::Status::Faulted);
    EXPECT_TRUE(game.logged("remote config: fetch failed"));
}

INSTANTIATE_TEST_SUITE_P(Remote, BrokenDocument,
                         ::testing::Values(BrokenCase{"NotJson", "{adSwitchFirebase: true}"},
                                           BrokenCase{"NotAnObject", "[true, false]"},
                                           BrokenCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentConfig, AMissingFileFailsTheFetch) {
    // Nothing writes a file with the added suffix, so the fetch has no document to open.
    DocumentRemoteConfig config(game.engine(), (file.string() + ".missing"), 0.1);
    EXPECT_EQ(fetch(config), Task::Status::Faulted);
}

TEST_F(DocumentConfig, AnOfflineWebDocumentFailsTheFetch) {
    struct Offline final : bl::net::Network {
        bool interfaceReachable() const override { return false; }
        // The request is dropped, so the test never touches a real network, whatever the config
        // asks for.
        void transmit(std::shared_ptr<bl::net::WebRequest>, double) override {}
    };
    game.engine().addSystem(std::make_unique<Offline>()).setForcedOffline(true);
    // An http address sends the fetch through the engine's network system instead of the file
    // system.
    DocumentRemoteConfig config(game.engine(), "http://config.example/switches.json", 0.1);
    EXPECT_EQ(fetch(config), Task::Status::Faulted);
}

TEST_F(DocumentConfig, TheDependencyCheckAnswersOnTheServicesOwnThread) {
    DocumentRemoteConfig config(game.engine(), "", 0);
    std::promise<std::thread::id> answeredOn;
    config.checkAndFixDependencies([&answeredOn](bl::analytics::DependencyStatus status) {
        EXPECT_EQ(status, bl::analytics::DependencyStatus::Available);
        answeredOn.set_value(std::this_thread::get_id());
    });
    // get() blocks until the callback has answered, and nobody steps the game meanwhile. A
    // callback deferred to the main thread would therefore hang this test. The promise also
    // accepts just one answer, as a second set_value would throw.
    EXPECT_NE(answeredOn.get_future().get(), std::this_thread::get_id());
}

struct BooleanCase {
    const char* name;
    const char* value;  // JSON
    int expected;       // 1 true, 0 false, -1 throws
};

class BooleanValues : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanValues, ReadAsTheServiceReadsThem) {
    Json v = Json::parse(GetParam().value);
    // A negative expectation stands for values with no boolean reading, such as "maybe", an object
    // or an array. They must throw rather than quietly become false.
    if (GetParam().expected < 0) {
        EXPECT_THROW(DocumentRemoteConfig::toBoolean("k", v), bl::analytics::RemoteConfigError);
    } else {
        EXPECT_EQ(DocumentRemoteConfig::toBoolean("k", v), GetParam().expected == 1);
    }
}

// The name of each case becomes the suffix of its test name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Remote, BooleanValues,
    ::testing::Values(BooleanCase{"True", "true", 1}, BooleanCase{"False", "false", 0},
                      BooleanCase{"One", "1", 1}, BooleanCase{"Zero", "0", 0},
                      BooleanCase{"TextTrue", "\"True\"", 1}, BooleanCase{"TextNo", "\"no\"", 0},
                      BooleanCase{"TextEmpty", "\"\"", 0}, BooleanCase{"Null", "null", 0},
                      BooleanCase{"TextOther", "\"maybe\"", -1},
                      BooleanCase{"Object", "{\"on\": true}", -1},
                      BooleanCase{"Array", "[true]", -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
