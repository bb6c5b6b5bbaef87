/*
 * Checks how mission outcomes add up to an autoplay report: the overall verdict, the JSON document
 * and the one-line summaries. Small builder functions make one outcome each, mostly by changing a
 * won mission in a single respect, so that a wrong verdict points to that respect. Outcomes go in
 * through add with a seed; json groups them by seed, sorts them by mission and works out win
 * rates, while line describes one outcome without a report.
 */
#include "game/autoplay/autoplay_report.h"

#include <gtest/gtest.h>

#include "packages/network/json.h"

namespace game {
namespace {

MissionOutcome won(int mission) {
    MissionOutcome o;
    o.mission = mission;
    o.title = "M" + std::to_string(mission);
    o.completed = true;
    o.seconds = 31.234;
    // Paid exactly what the record gives, which is the least that counts as won.
    o.reward = o.recordReward = 1000;
    o.arrests = 1;
    return o;
}

MissionOutcome missing(int mission) {
    MissionOutcome o;
    o.mission = mission;
    // This flag takes the mission out of the verdict and the rates, so a missing mission is not a
    // failed one.
    o.available = false;
    o.failure = "mission " + std::to_string(mission) + " is not in this build";
    return o;
}

struct WonCase {
    const char* name;
    std::vector<MissionOutcome> outcomes;
    bool allWon;
};

MissionOutcome underpaid() {
    MissionOutcome o = won(6);
    // Half of the 1000 on record, with the mission still marked completed.
    o.reward = 500;
    return o;
}

MissionOutcome timedOut() {
    // No title is set, so the summary line goes straight from the mission number to the colon.
    MissionOutcome o;
    o.mission = 7;
    o.failure = "MISSION FAILED: BOMB BLAST: time ran out";
    return o;
}

// Completed and paid, and then the complete panel never came: the game stood still under a
// service panel that came up with the last shot.
MissionOutcome stalledAfter() {
    MissionOutcome o = won(24);
    // Reward and record are equal at 0, so the payment check passes and only the failure text can
    // spoil the verdict.
    o.reward = o.recordReward = 0;
    o.failure = "the game stood still";
    return o;
}

// The 2x video watched: the reward counts both payments.
MissionOutcome doubled(int paid) {
    MissionOutcome o = won(7);
    o.doubled = true;
    // The record stays at 1000, so a doubled mission needs 2000 here; 1000 would mean that only
    // one payment arrived.
    o.reward = paid;
    return o;
}

// Won on its second try, after the failed panel's RESTART.
MissionOutcome wonAfterARestart() {
    MissionOutcome o = won(7);
    o.restarts = 1;
    o.restartedAfter = "MISSION FAILED: BOMB BLAST: time ran out";
    return o;
}

// The video asked for and watched, and nothing more paid.
MissionOutcome videoPaidNothing() {
    MissionOutcome o = won(7);
    // The doubled flag stays off and the plain reward is paid in full, so the failure text alone
    // makes this not a win.
    o.failure = "the 2x video paid nothing";
    return o;
}

class AllWon : public ::testing::TestWithParam<WonCase> {};

TEST_P(AllWon, CountsOnlyMissionsTheBuildHas) {
    AutoplayReport report;
    for (const MissionOutcome& o : GetParam().outcomes)
        report.add(1, o);
    EXPECT_EQ(report.allWon(), GetParam().allWon);
    // The default is the opposite of the expected value, so a missing or mistyped field fails the
    // check instead of passing by luck.
    EXPECT_EQ(bl::net::Json::parse(report.json())["allWon"].asBool(!GetParam().allWon),
              GetParam().allWon);
}

// A win needs at least one available mission, and each available one must be completed, paid in
// full and free of a failure text. A restart on the way does not count against it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllWon,
    ::testing::Values(WonCase{"EveryOneWon", {won(0), won(6)}, true},
                      WonCase{"MissingOnesAreSkipped", {won(0), missing(2)}, true},
                      // Nothing played is no success.
                      WonCase{"NothingPlayed", {missing(2), missing(5)}, false},
                      WonCase{"NoneAsked", {}, false},
                      // Completed but paid less than the level record gives.
                      WonCase{"Underpaid", {won(0), underpaid()}, false},
                      WonCase{"OneFailed", {won(0), timedOut()}, false},
                      WonCase{"StalledAfterItsCompletion", {won(0), stalledAfter()}, false},
                      WonCase{"DoubledPaysTwiceTheRecord", {won(0), doubled(2000)}, true},
                      WonCase{"DoubledButPaidOnce", {won(0), doubled(1000)}, false},
                      WonCase{"TheVideoPaidNothing", {won(0), videoPaidNothing()}, false},
                      WonCase{"WonAfterARestart", {won(0), wonAfterARestart()}, true}),
    [](const auto& info) { return info.param.name; });

TEST(AutoplayReport, ListsSeedsAndMissionsInOrderWithTheRates) {
    AutoplayReport report;
    // Played out of order: the missing ones are found first.
    report.add(2, missing(2));
    report.add(2, won(6));
    report.add(1, timedOut());
    report.add(1, won(0));
    MissionOutcome restarted = won(0);
    // Differs from the -1 that an outcome carries when nothing sets it, so the two can be told
    // apart in the output.
    restarted.reachedFrom = 14;
    report.add(2, restarted);
    report.add(1, missing(2));
    std::string error;
    bl::net::Json doc = bl::net::Json::parse(report.json(), &error);
    // A parse error is caught here, before the checks below read fields from a broken document.
    ASSERT_EQ(error, "");
    EXPECT_FALSE(doc["allWon"].asBool(true));
    const auto& runs = doc["runs"].items();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]["seed"].asNumber(), 1);
    EXPECT_EQ(runs[1]["seed"].asNumber(), 2);
    std::vector<int> order;
    for (const auto& run : runs)
        for (const auto& m : run["missions"].items())
            order.push_back(static_cast<int>(m["mission"].asNumber()));
    // Seed 1 was added as 7, 0, 2 and seed 2 as 2, 6, 0; each run comes out sorted by mission,
    // with the lower seed first.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 7, 0, 2, 6}));
    const bl::net::Json& first = runs[0]["missions"].items()[0];
    EXPECT_EQ(first["title"].asString(), "M0");
    EXPECT_TRUE(first["completed"].asBool());
    EXPECT_NEAR(first["seconds"].asNumber(), 31.23, 1e-9);
    EXPECT_EQ(first["reward"].asNumber(), 1000);
    EXPECT_EQ(first["recordReward"].asNumber(), 1000);
    EXPECT_EQ(first["arrests"].asNumber(), 1);
    EXPECT_EQ(first["reachedFrom"].asNumber(), -1);
    EXPECT_EQ(runs[1]["missions"].items()[0]["reachedFrom"].asNumber(), 14);
    // Mission 7 is third in seed 1's sorted list, although it was added first.
    EXPECT_EQ(runs[0]["missions"].items()[2]["failure"].asString(),
              "MISSION FAILED: BOMB BLAST: time ran out");
    // Rates over the missions the build has: 0 won twice, 6 once, 7 never; 2 not counted.
    const auto& rates = doc["rates"].items();
    // Four different missions were added, but mission 2 is missing in both runs and gets no entry,
    // not even one with zero runs.
    ASSERT_EQ(rates.size(), 3u);
    EXPECT_EQ(rates[0]["mission"].asNumber(), 0);
    EXPECT_EQ(rates[0]["won"].asNumber(), 2);
    EXPECT_EQ(rates[0]["runs"].asNumber(), 2);
    EXPECT_EQ(rates[1]["mission"].asNumber(), 6);
    EXPECT_EQ(rates[2]["mission"].asNumber(), 7);
    EXPECT_EQ(rates[2]["won"].asNumber(), 0);
    EXPECT_EQ(rates[2]["runs"].asNumber(), 1);
}

TEST(AutoplayReport, LineSaysWhatHappened) {
    EXPECT_EQ(AutoplayReport::line(won(6)),
              "mission 6 M6: completed in 31.2 s, reward 1000 (record 1000), arrests 1, damage 0");
    // The line has its own wording for a missing mission and does not repeat the failure text,
    // which would name the number twice.
    EXPECT_EQ(AutoplayReport::line(missing(2)), "mission 2: not in this build");
    // A failure after completion is appended to the normal result, whereas a mission never
    // completed shows its failure in brackets.
    EXPECT_EQ(AutoplayReport::line(stalledAfter()),
              "mission 24 M24: completed in 31.2 s, reward 0 (record 0), arrests 1, damage 0, "
              "then the game stood still");
    EXPECT_EQ(AutoplayReport::line(timedOut()),
              "mission 7: not completed (MISSION FAILED: BOMB BLAST: time ran out)");
    // Both extras at once fix their order in the line: the doubling comes before the restart.
    MissionOutcome both = wonAfterARestart();
    both.doubled = true;
    both.reward = 2000;
    EXPECT_EQ(AutoplayReport::line(both),
              "mission 7 M7: completed in 31.2 s, reward 2000 (record 1000), arrests 1, damage 0, "
              "doubled by the video, restarted after MISSION FAILED: BOMB BLAST: time ran out");
    EXPECT_EQ(AutoplayReport::line(videoPaidNothing()),
              "mission 7 M7: completed in 31.2 s, reward 1000 (record 1000), arrests 1, damage 0, "
              "then the 2x video paid nothing");
}

TEST(AutoplayReport, ListsTheDoubleAndTheRestart) {
    AutoplayReport report;
    MissionOutcome both = wonAfterARestart();
    both.doubled = true;
    both.reward = 2000;
    // Mission 7 goes in first but is listed second, so index 0 below is the plain win and index 1
    // the doubled one.
    report.add(1, both);
    report.add(1, won(0));
    const bl::net::Json doc = bl::net::Json::parse(report.json());
    // 2000 is twice the record of 1000, so the doubled mission counts as fully paid.
    EXPECT_TRUE(doc["allWon"].asBool(false));
    const auto& missions = doc["runs"].items()[0]["missions"].items();
    ASSERT_EQ(missions.size(), 2u);
    // The plain win must write its false, 0 and empty values out: a default of true would expose a
    // missing doubled field.
    EXPECT_FALSE(missions[0]["doubled"].asBool(true));
    EXPECT_EQ(missions[0]["restarts"].asNumber(), 0);
    EXPECT_EQ(missions[0]["restartedAfter"].asString(), "");
    EXPECT_TRUE(missions[1]["doubled"].asBool(false));
    EXPECT_EQ(missions[1]["reward"].asNumber(), 2000);
    EXPECT_EQ(missions[1]["restarts"].asNumber(), 1);
    EXPECT_EQ(missions[1]["restartedAfter"].asString(), "MISSION FAILED: BOMB BLAST: time ran out");
}

}  // namespace
}  // namespace game
