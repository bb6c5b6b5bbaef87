/*
 * Plays the mode-1 levels from start to result: races, drift scoring, boost pad, ramp landing and
 * mega ramp. Each test picks its level with begin, which has to write the choice before the scene
 * is set up. Cars are then placed straight into trigger volumes, or given a velocity, instead of
 * being driven there. Most checks come in pairs around a delay, one just before it ends and one
 * just after, and cover coins, panels and interstitials. Game time and frames are run separately
 * because a failed panel stops game time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/police_tools.h"
#include "game/objectives/auto_boost.h"
#include "game/objectives/mode_one_level.h"
#include "game/objectives/race_level_comp.h"
#include "game/objectives/ramp_complete.h"
#include "game/objectives/score_manager.h"
#include "game/vehicles/karvo_ui_controller.h"
#include "packages/carphysics/car_builder.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::SaveData;
namespace {

using game::RaceLevelComp;
using game::ScoreManager;

// The gameplay scene on mode-1 level `n`, as the mode selection or `--mode 1 --level n` start
// it, with the ad facade.
class ModeOne : public MissionsTest {
  protected:
    // The level lives in two places: the mode in the scene's store and the level number in
    // SaveData. SaveData::instance must already exist, since this runs before the base SetUp.
    void startLevel(int n) {
        scene.store().setInt("Mode", 1);
        SaveData::instance->CurrentLevel = n;
    }
    // Left empty to hold back the base set-up, which would otherwise run before the test has
    // chosen a level. A test that does not call begin has no scene to work with.
    void SetUp() override {}
    // The order matters: the level is chosen first, the scene is set up from it, and the two timer
    // flags are cleared before half a second of play runs.
    void begin(int n) {
        startLevel(n);
        MissionsTest::SetUp();
        offers->SpinTimerIsRuning = false;
        ads->NextAdTimmer = false;
        game.runFor(0.5);
    }
    // SaveData::instance is used before the base SetUp, so a level left in it could reach the next
    // test. It goes back to 1 before the base tears down.
    void TearDown() override {
        SaveData::instance->CurrentLevel = 1;
        MissionsTest::TearDown();
    }
    // A car body of the tag given, dropped into the volume at `path`.
    void cross(const std::string& path, const char* tag) {
        GameObject& line = scene.object(path);
        GameObject& car = game.world().createObject(std::string(tag) + "Crossing");
        car.setTag(tag);
        // The object starts 8 m up and 6 m back, clear of the line while its collider and body are
        // added. Moving the body afterwards makes it enter the volume during the steps below. The
        // car is not removed, so later crossings add further cars there.
        car.transform().setPosition(line.transform().position() + Vector3{0, 8, -6});
        auto& box = car.addComponent<BoxCollider>();
        box.setSize({1.8f, 1.2f, 4});
        auto& body = car.addComponent<Rigidbody>();
        body.setVelocity({0, 0, 0});
        body.setPosition(line.transform().position() + Vector3{0, 1, 0});
        game.step(3);
    }
};

TEST_F(ModeOne, ModeOneStartsTheChosenLevelInTheCar) {
    begin(1);
    EXPECT_TRUE(gc->inCar());
    EXPECT_TRUE(scene.active("RaceLevel1"));
    EXPECT_FALSE(scene.active("RaceLevel2"));
    EXPECT_EQ(game.label("TopHud/ObjectiveBox/Objective"), "RACE: CROSS THE LINE FIRST");
    const Vector3 grid = scene.object("RaceLevel1/SpawnPoint").transform().position();
    // The grid point is only matched to within 3 m, which leaves room for the car to settle in the
    // half second that begin runs.
    EXPECT_LT(Vector3::distance(scene.car().transform().position(), grid), 3.0f);
    EXPECT_TRUE(gc->TimerPaused) << "the race clock runs";
}

struct RaceCase {
    const char* name;
    std::vector<const char*> order;  // who crosses the finish line, in turn
    const char* log;
    // Both false means the race is still open: a computer driver has crossed and the player has
    // not.
    bool won, failed;
};

class RaceFinish : public ModeOne, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(RaceFinish, OnlyThePlayerCrossingFirstWins) {
    const RaceCase& c = GetParam();
    begin(2);
    auto& finish = *scene.object("RaceLevel2/FinishLine").getComponent<RaceLevelComp>();
    const int coins0 = coins();
    for (const char* tag : c.order)
        cross("RaceLevel2/FinishLine", tag);
    EXPECT_TRUE(game.logged(c.log));
    // The flag covers both outcomes, so it stays false only in the row where the player never
    // crosses.
    EXPECT_EQ(finish.levelEnded(), c.won || c.failed);
    runGameTime(1.4);
    EXPECT_EQ(coins(), coins0) << "nothing before 1.5 s";
    EXPECT_FALSE(panelUp() || adShowing());
    runGameTime(0.2);
    EXPECT_EQ(coins() - coins0, c.won ? RaceLevelComp::kPrize : 0);
    EXPECT_EQ(panelUp() || adShowing(), c.failed) << "a lost race's interstitial at 1.5 s";
    if (c.won) {
        runGameTime(2.7);
        EXPECT_FALSE(results->ParkComple->activeSelf()) << "the panel waits 3 s more";
        runGameTime(0.4);
        EXPECT_TRUE(results->ParkComple->activeSelf());
        EXPECT_TRUE(panelUp() || adShowing()) << "behind its interstitial";
        EXPECT_FALSE(scene.object("RaceLevel2/RacingTrack").activeSelf());
    }
    pastTheAd();
    game.runFor(5);  // frames: the failed panel stops game time
    EXPECT_EQ(gc->Game_Elements.LevelFailed->activeInHierarchy(), c.failed);
    EXPECT_EQ(scene.store().getInt("Mode"), c.won || c.failed ? 0 : 1) << "a race's end clears it";
    // Another crossing after the result pays nothing more.
    const int coins1 = coins();
    // In the row where only the computer driver crossed, this is the player's first crossing. It
    // comes second, so it loses the race and still pays nothing.
    cross("RaceLevel2/FinishLine", "Player");
    game.runFor(2);
    EXPECT_EQ(coins(), coins1);
}

INSTANTIATE_TEST_SUITE_P(Races, RaceFinish,
                         ::testing::Values(RaceCase{"ThePlayerFirst",
                                                    {"Player", "AI"},
                                                    "Player entered first. Level won.",
                                                    true,
                                                    false},
                                           RaceCase{"AComputerDriverFirstThenThePlayer",
                                                    {"AI", "Player"},
                                                    "Player entered after AI. Level failed.",
                                                    false,
                                                    true},
                                           RaceCase{"AComputerDriverAloneOnlyWaits",
                                                    {"AI"},
                                                    "AI entered first. Waiting for player.",
                                                    false,
                                                    false}),
                         [](const ::testing::TestParamInfo<RaceCase>& info) {
                             // GoogleTest builds test names from this, so each row's name must be
                             // unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// A frame scores a tenth of the speed in km/h, 80 giving 8 and 150 giving 15, provided the car is
// on the ground, does at least 80 km/h and slides at more than 30 degrees. The rows sit on both
// sides of each limit.
TEST_F(ModeOne, DriftPointsComeFromAngleAndSpeedAndBankAfterThreeSeconds) {
    begin(5);
    ScoreManager& score = *ScoreManager::instance;
    struct Case {
        const char* name;
        float speed, angle;
        bool inAir;
        int perFrame;
    };
    const Case cases[] = {
        {"79 km/h is too slow", 79, 40, false, 0},
        {"80 km/h at 31 degrees: 8 a frame", 80, 31, false, 8},
        {"30 degrees is not a drift", 120, 30, false, 0},
        {"in the air nothing counts", 120, 45, true, 0},
        {"150 km/h at 45 degrees: 15 a frame", 150, 45, false, 15},
    };
    auto* body = scene.car().body();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter adds up across frames, so it is cleared to leave just this row's points.
        score.ScoreCounter = 0;
        game::PoliceTools::instance->isInAir = c.inAir;
        const float yaw = body->rotation().eulerAngles().y;
        // The drift angle lies between where the car points and where it travels, so it is added
        // to the current yaw. Dividing by 3.6 turns km/h into m/s: 80 becomes 22.2.
        const float travel = (yaw + c.angle) * mathf::deg2Rad;
        body->setVelocity(Vector3{std::sin(travel), 0, std::cos(travel)} * (c.speed / 3.6f));
        // Called directly instead of stepping the game, so exactly one update scores and physics
        // has no chance to change the velocity first.
        score.update();
        EXPECT_EQ(score.ScoreCounter, c.perFrame) << scene.car().speed();
    }
}

// Banking adds the whole chain to the total and a tenth of it to the coins: 250 gives 25 and 100
// gives 10. The cash burst plays for the larger chain and not for the smaller.
TEST_F(ModeOne, AChainBanksIntoTheTotalAndCoinsThreeSecondsAfterTheLastDrift) {
    begin(5);
    ScoreManager& score = *ScoreManager::instance;
    struct Case {
        int chain, coins;
        bool burst;
    };
    const Case cases[] = {{250, 25, true}, {100, 10, false}};
    auto* body = scene.car().body();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        // One drifting frame, then the car stands still.
        const float yaw = body->rotation().eulerAngles().y * mathf::deg2Rad;
        // 0.8 radians is about 46 degrees and 30 m/s is 108 km/h, so this frame is past both drift
        // limits.
        body->setVelocity(Vector3{std::sin(yaw + 0.8f), 0, std::cos(yaw + 0.8f)} * 30);
        score.update();
        ASSERT_TRUE(score.isDrifting);
        EXPECT_TRUE(scene.active("VehicleHud/RccCanvas/DriftScore"));
        // Replaces the points of that one frame with a known chain. It has to follow update(),
        // which would otherwise add to it.
        score.ScoreCounter = c.chain;
        // Stops a burst left playing by the row before, so isPlaying below speaks for this chain
        // alone.
        score.cash->stop();
        body->setVelocity({});
        const int coins0 = coins(), total0 = score.TotalScoreCounter;
        runGameTime(2.9);
        EXPECT_EQ(coins(), coins0) << "not before 3 s";
        EXPECT_EQ(score.ScoreCounter, c.chain);
        // Brings the wait to 3.05 s, just past the three seconds.
        runGameTime(0.15);
        EXPECT_EQ(coins() - coins0, c.coins);
        EXPECT_EQ(score.TotalScoreCounter - total0, c.chain);
        EXPECT_EQ(score.cash->isPlaying(), c.burst);
        EXPECT_EQ(game.label("VehicleHud/RccCanvas/DriftTotal/TotalScoreText"),
                  std::to_string(score.TotalScoreCounter));
        EXPECT_FALSE(scene.active("VehicleHud/RccCanvas/DriftScore"));
    }
}

TEST_F(ModeOne, TheDriftLevelIsWonAtItsTarget) {
    begin(5);
    ScoreManager& score = *ScoreManager::instance;
    // One point short and then exactly on target: reaching 1000 is enough, it need not be passed.
    score.TotalScoreCounter = 999;
    game.step(2);
    EXPECT_FALSE(gc->Game_Elements.levelCompleteText->activeSelf());
    score.TotalScoreCounter = 1000;
    game.step(2);
    EXPECT_TRUE(gc->Game_Elements.levelCompleteText->activeSelf());
}

TEST_F(ModeOne, ABoostPadHoldsTheNitroForThreeSecondsWhateverThePlayerDoes) {
    begin(1);
    auto& nitro = *game::PoliceTools::instance->NoseBtn->getComponent<game::Karvo_UIController>();
    cross("RaceLevel1/RacingTrack/BoostPad", "Player");
    EXPECT_TRUE(nitro.isPressing);
    runGameTime(2.9);
    // Pressed again just before the end, so the release at 3 s has to override the player's own
    // hold.
    nitro.isPressing = true;  // the player holding it too
    runGameTime(0.15);
    EXPECT_FALSE(nitro.isPressing) << "released at 3 s";
}

// Landing makes the body kinematic, which holds the car still. The prize comes half a second
// later, between the checks at 0.4 and 0.55 s. By 1.55 s the panel is open and the body is free
// again.
TEST_F(ModeOne, TheRampLandingZoneHoldsTheCarPaysAndOpensThePanelOnce) {
    begin(3);
    auto* body = scene.car().body();
    const int coins0 = coins();
    GameObject& zone = scene.object("RampLevel/LandingZone");
    body->setPosition(zone.transform().position() + Vector3{0, 3, 0});
    game.step(3);
    EXPECT_TRUE(game.logged("Com"));
    EXPECT_TRUE(body->isKinematic());
    runGameTime(0.4);
    EXPECT_EQ(coins(), coins0);
    runGameTime(0.15);
    EXPECT_EQ(coins() - coins0, game::RampComplete::kPrize);
    runGameTime(1);
    EXPECT_TRUE(results->ParkComple->activeSelf());
    EXPECT_FALSE(body->isKinematic());
    body->setPosition(zone.transform().position() + Vector3{0, 12, 0});
    game.step(30);
    EXPECT_EQ(coins() - coins0, game::RampComplete::kPrize) << "once";
}

// The drift score and total on the car's HUD, at a wide, a 4:3 and an upright screen: neither
// lies over a button of the car's page, so a drift never hides GET OUT, NOS or the pedals.
TEST_F(ModeOne, TheDriftReadoutsCoverNoButtonOfTheCar) {
    begin(5);
    UiSystem& ui = game.engine().ui();
    // No drift is under way here, so the score box is switched on by hand. Without it the
    // visibility check below would stop the test.
    ScoreManager::instance->ScoreBG->setActive(true);
    for (Vector2 screen : {Vector2{1920, 1080}, Vector2{1024, 768}, Vector2{1080, 1920}}) {
        ui.setScreenSize(screen);
        game.step(1);
        for (const char* readout :
             {"VehicleHud/RccCanvas/DriftScore", "VehicleHud/RccCanvas/DriftTotal"}) {
            GameObject& r = scene.object(readout);
            ASSERT_TRUE(ui.visible(r)) << readout;
            const Rect a = ui.screenRect(*r.getComponent<RectTransform>());
            for (Button* b :
                 scene.object("VehicleHud/RccCanvas").getComponentsInChildren<Button>()) {
                // Hidden buttons are skipped, since they cannot be covered on the screen being
                // tested.
                if (!ui.visible(b->gameObject())) continue;
                const Rect c = ui.screenRect(*b->gameObject().getComponent<RectTransform>());
                // Two rectangles are apart when one ends before the other begins on at least one
                // axis. Shared edges count as apart: a box from 0 to 100 and a button starting at
                // 100 do not overlap.
                const bool apart = a.x + a.width <= c.x || c.x + c.width <= a.x ||
                                   a.y + a.height <= c.y || c.y + c.height <= a.y;
                EXPECT_TRUE(apart) << readout << " over " << b->gameObject().name() << " at "
                                   << screen.x << "x" << screen.y;
            }
        }
    }
}

// The mega ramp's two ends: the car that lands in the gap loses (1.5 s later, behind an
// interstitial, the failed panel) and cannot then win by driving round to the end; the car
// that reaches the end wins a second later and a later drop into the gap changes nothing.
struct MegaRampCase {
    const char* name;
    std::vector<const char*> reached;  // in order
    // Exactly one of the two outcomes is true in each row, and the first zone reached decides
    // which.
    bool fails;
    bool completes;
};
const MegaRampCase kMegaRampRuns[] = {
    {"Gap", {"Gap"}, true, false},
    {"GapThenRoundToTheEnd", {"Gap", "EndZone"}, true, false},
    {"End", {"EndZone"}, false, true},
    {"EndThenBackIntoTheGap", {"EndZone", "Gap"}, false, true},
};

class MegaRampRun : public ModeOne, public ::testing::WithParamInterface<MegaRampCase> {};

TEST_P(MegaRampRun, IsLostInTheGapAndWonAtTheEnd) {
    const MegaRampCase& c = GetParam();
    begin(4);
    auto* body = scene.car().body();
    for (const char* zone : c.reached) {
        const std::string path = std::string("MegaRampLevel/") + zone;
        body->setPosition(scene.object(path).transform().position() + Vector3{0, 0.8f, 0});
        // The speed is cleared so that the car does not carry motion from one zone into the next.
        body->setVelocity({});
        game.step(3);
    }
    EXPECT_EQ(game.logged("Fell into the gap. Level failed."), c.fails);
    // The waits reach 0.8 s, before either result, and then 1.6 s, after both: the win text is due
    // at 1 s and the loss's interstitial at 1.5 s.
    runGameTime(0.8);
    EXPECT_FALSE(scene.active("MissionResults/levelCompleteText")) << "not before 1 s";
    EXPECT_FALSE(panelUp() || adShowing()) << "not before 1.5 s";
    runGameTime(0.8);
    EXPECT_EQ(scene.active("MissionResults/levelCompleteText"), c.completes);
    EXPECT_EQ(panelUp() || adShowing(), c.fails) << "a fall's interstitial at 1.5 s";
    pastTheAd();
    // Waits for whichever final panel opens first. The limit of 900 frames, 15 s at 60 a second,
    // ends the loop if neither does, and the checks below then report it.
    for (int guard = 0; guard < 900 && !scene.active("GameDialogues/LevelFailed") &&
                        !scene.active("MissionResults/LevelComplete");
         ++guard)
        game.step(1);
    EXPECT_EQ(scene.active("GameDialogues/LevelFailed"), c.fails);
    EXPECT_EQ(scene.active("MissionResults/LevelComplete"), c.completes);
}

INSTANTIATE_TEST_SUITE_P(ModeOne, MegaRampRun, ::testing::ValuesIn(kMegaRampRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
