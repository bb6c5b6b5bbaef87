#include <string>
#include <vector>

#include "game/gameplay/mission_play.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {
namespace {

// A mission kind as another script brings one: accepting starts it with the shared timed
// start; a decline is only recorded.
class RecordingPlay : public MissionPlay {
  public:
    bl::Ref<CrimeMissions> missions;
    std::vector<int> accepted;
    std::vector<int> declined;
    void acceptMission(int m) override {
        accepted.push_back(m);
        missions->SwitchMissions();
        missions->beginTimedMission(m, "TARGET " + std::to_string(m));
    }
    void missionDeclined(int m) override { declined.push_back(m); }
};

class MissionPlayTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        play = &gc->gameObject().addComponent<RecordingPlay>();
        play->missions = missions;
    }
    void offer(int m) {
        scene.store().setInt("MissionRandomValue", m);
        offers->Missions[static_cast<std::size_t>(m)]->setActive(true);
        offers->SpinTimerIsRuning = false;
        game.engine().time().setTimeScale(0.5f);
    }
    std::string panel(int m) { return "MissionOffers/Mission" + std::to_string(m); }
    RecordingPlay* play = nullptr;
};

// The speed, helicopter and boat numbers once a script plays them: the panel's accept reaches
// it, the shared start holds the clock at 05:00 for five seconds and then counts, the restart
// from the failed panel reaches it again, and the vehicle is the number's.
TEST_F(MissionPlayTest, AnAttachedKindIsStartedByItsPanelAndByTheRestart) {
    struct Case {
        int m;
        VehicleMode vehicle;
    };
    const Case cases[] = {{2, VehicleMode::Motorbike},
                          {8, VehicleMode::Car},
                          {12, VehicleMode::Helicopter},
                          {22, VehicleMode::Boat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        play->accepted.clear();
        missions->attach(c.m, *play);
        ASSERT_EQ(missions->playOf(c.m), bl::Ref<MissionPlay>(play));
        offer(c.m);
        ASSERT_TRUE(game.click(panel(c.m) + "/Phone/AcceptButton"));
        EXPECT_EQ(play->accepted, std::vector<int>{c.m});
        EXPECT_FALSE(game.logged("Mission " + std::to_string(c.m) + " is not available yet"));
        EXPECT_FALSE(scene.active(panel(c.m)));
        EXPECT_TRUE(gc->PlayingMission);
        EXPECT_EQ(gc->mode, c.vehicle);
        EXPECT_FLOAT_EQ(scene.timeScale(), 1);
        EXPECT_TRUE(scene.active("TopHud/ObjectiveBox/MissionStatObj"));
        EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"),
                  "TARGET " + std::to_string(c.m));
        EXPECT_TRUE(scene.active("MissionHud/StartTimer"));
        runGameTime(4.9);
        EXPECT_FLOAT_EQ(gc->LevelTime, 300) << "the clock waits for the hold";
        EXPECT_TRUE(scene.active("MissionHud/StartTimer"));
        runGameTime(2.2);
        EXPECT_FALSE(scene.active("MissionHud/StartTimer"));
        EXPECT_LT(gc->LevelTime, 300);
        EXPECT_GT(gc->LevelTime, 297);

        // A time-out, then the failed panel's restart starts the same kind again.
        gc->LevelTime = 1;
        runGameTime(5.4);
        EXPECT_FALSE(scene.active("GameDialogues/LevelFailed")) << "not before its time";
        game.step(12);
        ASSERT_TRUE(scene.active("GameDialogues/LevelFailed"));
        ASSERT_TRUE(game.click("GameDialogues/LevelFailed/Box/FailedRestartButton"));
        EXPECT_EQ(play->accepted, (std::vector<int>{c.m, c.m}));
        EXPECT_FLOAT_EQ(gc->LevelTime, 300);
        EXPECT_EQ(game.label("TopHud/Timer/Timer_txt"), "05:00");
        pastTheAd();
        gc->PlayingMission = false;
        results->MissionsDataFalse();
        game.engine().time().setTimeScale(1);
    }
}

TEST_F(MissionPlayTest, ADeclineGoesBackToRoamingAndTellsTheKind) {
    missions->attach(20, *play);
    offer(20);
    ASSERT_TRUE(game.click(panel(20) + "/Phone/DeclineButton"));
    EXPECT_EQ(play->declined, std::vector<int>{20});
    EXPECT_TRUE(play->accepted.empty());
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_FALSE(scene.active(panel(20)));
    EXPECT_FALSE(gc->PlayingMission);
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    EXPECT_FLOAT_EQ(offers->SpinTimeRemaining, 40);
    EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
}

TEST_F(MissionPlayTest, TheCrimeNumbersAndOutOfRangeNumbersCannotBeAttached) {
    for (int m : {-1, 0, 6, 9, 25}) {
        missions->attach(m, *play);
        EXPECT_FALSE(missions->playOf(m)) << m;
    }
    EXPECT_TRUE(game.logged("CrimeMissions: mission 6 cannot be attached"));
    // A crime number still starts the crime mission.
    acceptMission(6);
    EXPECT_TRUE(play->accepted.empty());
    EXPECT_EQ(logged("GP_Accept_Mission_Person_Drug", "cloud"), 1u);
}

TEST_F(MissionPlayTest, AKindThatIsGoneLeavesItsNumbersUnavailableAgain) {
    missions->attach(5, *play);
    game.world().destroy(*play);
    game.step(1);
    offer(5);
    ASSERT_TRUE(game.click(panel(5) + "/Phone/AcceptButton"));
    EXPECT_TRUE(game.logged("Mission 5 is not available yet"));
    EXPECT_FALSE(gc->PlayingMission);
    EXPECT_TRUE(offers->SpinTimerIsRuning);
}

TEST_F(MissionPlayTest, APausedRestartIntoAnUnavailableNumberEndsTheRunningMission) {
    // Mission 6 runs; its restart from the pause menu is asked for a number whose kind is
    // gone. Its level is taken away, so the mission ends as on a decline: nothing of it stays
    // on screen, and the next call comes a full offer clock later, not into a mission that
    // seems to run on.
    missions->attach(5, *play);
    game.world().destroy(*play);
    game.step(1);
    scene.enterCar();
    pastTheAd();
    acceptMission(6);
    runGameTime(5.1);
    scene.store().setInt("MissionRandomValue", 5);
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/RestartButton"));
    EXPECT_TRUE(game.logged("Mission 5 is not available yet"));
    EXPECT_FALSE(gc->PlayingMission);
    EXPECT_FALSE(gc->CurrentLevelClone);
    EXPECT_FALSE(scene.active("GameDialogues/PauseMenu"));
    EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/MissionStatObj"));
    EXPECT_FALSE(scene.active("TopHud/Timer"));
    EXPECT_EQ(gc->mode, VehicleMode::Car);
    pastTheAd();
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    // The offer clock counts down its forty seconds; no call before its time.
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    runGameTime(39.5);
    EXPECT_EQ(mission(), 5) << "no call yet";
    EXPECT_TRUE(offers->SpinTimerIsRuning);
    runGameTime(1);
    EXPECT_FALSE(offers->SpinTimerIsRuning) << "the next call rings";
    EXPECT_EQ(logged("GP_Accept_Mission_Person_Drug", "cloud"), 1u);
}

// The speed offers' named handlers reach their own numbers: 2 on the motorbike, 5 and 8 in the
// car.
TEST_F(MissionPlayTest, TheSpeedOffersNamedDeclinesReachTheirNumbers) {
    for (int m : {2, 5, 8})
        missions->attach(m, *play);
    missions->DeclineMissionSPEEDONE();
    missions->DeclineMissionSPEEDtwo();
    missions->DeclineMissionSPEEDthree();
    EXPECT_EQ(play->declined, (std::vector<int>{2, 5, 8}));
    EXPECT_TRUE(play->accepted.empty());
}

}  // namespace
}  // namespace bl::test
