/*
 * Exercises event reporting from the journal and the file writer up to whole services running in a
 * headless game. A service gets a pair of outputs: an in-memory journal shared with the test, and
 * a JSON lines file in the test's own folder. The journal can be asked right after a call, whereas
 * lines for the file are queued. The tests therefore read a file only after a flush, the writer's
 * destruction, a pause or a quit. Attribution also answers through callbacks, which need game time
 * to pass before they can be checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "packages/analytics/json_lines_writer.h"
#include "packages/analytics/time_text.h"
#include "packages/attribution/attribution_sdk.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;
using bl::net::Json;

// A folder of its own for each test, removed afterwards.
class TempFolder {
  public:
    // The path is built from the process id and the running test's name, so it must be constructed
    // while a test is current, as a local or a fixture member. The folder is only cleared here,
    // not created; the writers, or the test itself, have to make it.
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("bl-analytics-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
    }
    // Another run's files (or a late write) must not abort the test on the way out.
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports a failure through its argument. The throwing overload
        // would end the process, because destructors are noexcept by default.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Reads the whole file as it is on disk now. A file that cannot be opened gives an empty vector,
// so callers check the size before they index into it.
std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

TEST(EventJournal, AnswersWhatWasSentSinceAPosition) {
    bl::analytics::EventJournal journal;
    journal.add({"cloud", "A", Json::object()});
    // The mark is the count before the next event, which is also that event's position: with A at
    // 0 the mark is 1, and B lands at 1. Asking from the mark therefore includes B and leaves out
    // A.
    std::size_t mark = journal.count();
    journal.add({"game", "B", Json::object()});
    EXPECT_FALSE(journal.sentSince("A", "", mark));
    EXPECT_TRUE(journal.sentSince("B", "", mark));
    EXPECT_TRUE(journal.sentSince("B", "game", mark));
    // Name and service must both match: B was sent by "game", so asking for it under "cloud" finds
    // nothing.
    EXPECT_FALSE(journal.sentSince("B", "cloud", mark));
    EXPECT_TRUE(journal.sentSince("A", "cloud", 0));
}

TEST(EventJournal, KeepsCountingPastItsCapacity) {
    bl::analytics::EventJournal journal(3);
    for (int i = 0; i < 5; ++i) {
        // Appended rather than `"E" + std::to_string(i)`, which GCC 12 at -O3 misreads as an
        // overlapping copy (-Wrestrict).
        std::string name = "E";
        name += std::to_string(i);
        journal.add({"cloud", name, Json::object()});
    }
    // The count is the number ever added, not the number kept, so marks taken earlier stay valid
    // after old events are dropped. Here 5 were added and 3 are held, yet E4 is still found at
    // position 4 and E3, at 3, lies before that mark.
    EXPECT_EQ(journal.count(), 5u);
    EXPECT_EQ(journal.events().size(), 3u);
    EXPECT_FALSE(journal.sentSince("E0", "", 0)) << "dropped";
    EXPECT_TRUE(journal.sentSince("E4", "", 4));
    EXPECT_FALSE(journal.sentSince("E3", "", 4));
}

TEST(JsonLinesWriter, AppendsLinesInOrderAndKeepsWhatWasThere) {
    TempFolder dir;
    // Neither the temporary folder nor "deep" exists yet, so the writer has to create the parent
    // folders.
    fs::path file = dir.path() / "deep" / "log.jsonl";
    {
        bl::analytics::JsonLinesWriter writer(file);
        writer.append("{\"n\":1}");
        writer.append("{\"n\":2}");
        writer.flush();
        EXPECT_EQ(lines(file), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    }
    {
        // A second writer on the same path must append instead of truncating: 2 lines from before
        // plus 1 make 3. The braces end its life before the file is read.
        bl::analytics::JsonLinesWriter writer(file);
        writer.append("{\"n\":3}");
    }
    EXPECT_EQ(lines(file).size(), 3u) << "the destructor writes out what is queued";
}

TEST(JsonLinesWriter, AFileThatCannotBeOpenedIsReportedOnce) {
    TempFolder dir;
    fs::create_directories(dir.path());
    // A regular file stands where the log's parent folder would be, so the log can neither be
    // created nor opened.
    fs::path blocker = dir.path() / "file";
    std::ofstream(blocker) << "not a folder";
    bl::analytics::JsonLinesWriter writer(blocker / "log.jsonl");
    writer.append("{}");
    writer.append("{}");
    writer.flush();
    EXPECT_NE(writer.takeError().find("cannot open"), std::string::npos);
    // Taking the error also clears it. Two appends failed, but the second call has nothing left to
    // report.
    EXPECT_EQ(writer.takeError(), "");
}

class Services : public ::testing::Test {
  protected:
    bl::test::HeadlessGame game;
    TempFolder dir;
    // Shared ownership lets the test query the journal while the service under test holds it too.
    std::shared_ptr<bl::analytics::EventJournal> journal =
        std::make_shared<bl::analytics::EventJournal>();

    // Each service gets a file of its own name, while the journal is common to all outputs made by
    // one test.
    bl::analytics::EventOutputs outputs(const char* name) {
        return {journal, dir.path() / "analytics" / name};
    }
};

TEST_F(Services, CloudEventsReachTheJournalAndTheirFileWhenTheGamePauses) {
    bl::Engine& e = game.engine();
    auto& cloud =
        e.addSystem(std::make_unique<bl::analytics::CloudAnalytics>(e, outputs("cloud.jsonl")));
    cloud.logEvent("MM_Play_Click");
    cloud.logEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.5}});
    EXPECT_EQ(journal->count(), 2u);
    // The pause has to write the queue out before it returns, since the file is read on the next
    // line without a game step in between.
    e.applicationPause(true);
    auto written = lines(dir.path() / "analytics" / "cloud.jsonl");
    ASSERT_EQ(written.size(), 2u);
    Json second = Json::parse(written[1]);
    EXPECT_EQ(second["event"].asString(), "ad_impression");
    // Parameters keep the order in which they were given, so ad_platform comes before value.
    EXPECT_EQ(second["params"].members()[0].first, "ad_platform");
    EXPECT_EQ(second["params"]["value"].asNumber(), 0.5);
    // The exact comparison works because the game is not stepped between logging the event and
    // reading the clock.
    EXPECT_EQ(second["time"].asString(), bl::analytics::utcText(game.clock().now()));
}

TEST_F(Services, QuittingWritesTheFilesOut) {
    bl::Engine& e = game.engine();
    auto& g = e.addSystem(std::make_unique<bl::analytics::GameAnalytics>(e, outputs("game.jsonl")));
    g.addDesignEvent("GP_Resume_Btn");
    g.addProgressionEvent(bl::analytics::ProgressionStatus::Fail, "A", "B");
    e.applicationQuit();
    auto written = lines(dir.path() / "analytics" / "game.jsonl");
    ASSERT_EQ(written.size(), 2u);
    // The progression parts are joined with a colon, "A" and "B" giving "A:B", and the status is
    // written as its name rather than a number. Index 1 is this event because the design event was
    // logged first.
    EXPECT_EQ(Json::parse(written[1])["event"].asString(), "A:B");
    EXPECT_EQ(Json::parse(written[1])["status"].asString(), "Fail");
}

TEST_F(Services, CollectionSwitchedOffDropsEvents) {
    bl::Engine& e = game.engine();
    auto& cloud =
        e.addSystem(std::make_unique<bl::analytics::CloudAnalytics>(e, outputs("cloud.jsonl")));
    cloud.setAnalyticsCollectionEnabled(false);
    cloud.logEvent("X");
    cloud.setAnalyticsCollectionEnabled(true);
    cloud.logEvent("Y");
    // X is dropped for good, not held back until collection is switched on again, so only Y is
    // counted.
    EXPECT_EQ(journal->count(), 1u);
}

TEST_F(Services, TheGameAnalyticsSecretIsNeverWrittenOut) {
    bl::Engine& e = game.engine();
    auto& g = e.addSystem(std::make_unique<bl::analytics::GameAnalytics>(e, outputs("game.jsonl")));
    g.initialize("game-key", "s3cr3t-value");
    g.addDesignEvent("E");
    // The flush puts the event on disk first, so the loop below has lines to look through.
    g.flush();
    for (const std::string& line : lines(dir.path() / "analytics" / "game.jsonl"))
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
    for (const auto& l : e.log().lines())
        EXPECT_EQ(l.text.find("s3cr3t"), std::string::npos);
}

TEST_F(Services, AttributionStartsAttributesAndTakesRevenueReports) {
    bl::Engine& e = game.engine();
    auto& sdk = e.addSystem(
        std::make_unique<bl::attribution::AttributionSdk>(e, outputs("attribution.jsonl"), 0.2));
    // The codes start at -1 so that a callback that never ran cannot be mistaken for the expected
    // 0.
    int initCode = -1, attributionCode = -1;
    std::string data;
    bl::attribution::Config config;
    // Both callbacks capture locals by reference, so they must not be called once the test body
    // has returned.
    config.onInitialized = [&](int code) { initCode = code; };
    config.onAttribution = [&](int code, const std::string& d) {
        attributionCode = code;
        data = d;
    };
    sdk.preInit("key");
    bl::attribution::RemoteConfigBlock block;
    block.enabled = true;
    sdk.init("key", config, block);
    // The SDK is given a delay of 0.2 s; half a second of game time leaves room for both answers.
    game.runFor(0.5);
    EXPECT_EQ(initCode, 0);
    EXPECT_EQ(attributionCode, 0);
    EXPECT_NE(data.find("Organic"), std::string::npos);

    sdk.reportAdRevenue({"Unity Ads", "MAX", "", "unit-1", 3, 4.2, "USD", true});
    auto reports = journal->events("attribution");
    ASSERT_EQ(reports.back().name, "ad_revenue");
    // Eight values go into the report and eight fields come out, so none is left out on the way.
    EXPECT_EQ(reports.back().fields.members().size(), 8u);
    EXPECT_EQ(reports.back().fields["ad_unit_id"].asString(), "unit-1");
}

TEST_F(Services, AttributionWithoutAnAppKeyAnswersWithAnErrorCode) {
    bl::Engine& e = game.engine();
    auto& sdk =
        e.addSystem(std::make_unique<bl::attribution::AttributionSdk>(e, outputs("a.jsonl"), 0.2));
    int initCode = -1;
    bool attributed = false;
    bl::attribution::Config config;
    config.onInitialized = [&](int code) { initCode = code; };
    config.onAttribution = [&](int, const std::string&) { attributed = true; };
    sdk.init("", config, {});
    game.runFor(1);
    EXPECT_EQ(initCode, bl::attribution::AttributionSdk::kInvalidAppKey);
    EXPECT_FALSE(attributed);
}

TEST(TimeText, IsUtcWithMilliseconds) {
    // 1714573805250 ms is 1714573805 whole seconds, which is 14:30:05 on 1 May 2024 in UTC, and
    // 250 ms, printed as .250.
    bl::WallTime t{std::chrono::milliseconds(1714573805250)};
    EXPECT_EQ(bl::analytics::utcText(t), "2024-05-01T14:30:05.250Z");
}

}  // namespace
