#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/gameplay/speed_missions.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ADType;
using game::GameplayEvents;
using game::VehicleMode;
namespace {

using game::SpeedMissions;

class SpeedMissionsTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        offers->SpinTimerIsRuning = false;
        ads->NextAdTimmer = false;
        speed = gc->gameObject().getComponent<SpeedMissions>();
        ASSERT_NE(speed, nullptr);
    }
    GameObject& vehicle() {
        return gc->OnBike() ? *gc->CurrentActiveBike : scene.car().gameObject();
    }
    // The vehicle of the mission at `kmh` straight ahead, read by the check exactly: the two
    // short frames cannot both hold a physics step, so the second sees the speed as set.
    void at(float kmh) {
        for (int i = 0; i < 2; ++i) {
            scene.moveAt(vehicle(), kmh);
            game.step(1, 0.0005);
        }
    }
    // Runs until the start's hold lets the vehicle go.
    void releaseHold() {
        for (int guard = 0; guard < 1000 && scene.active("MissionHud/StartTimer"); ++guard)
            game.step(1);
        game.step(1);
    }
    bool resultShown() { return scene.active("SpeedCapture/CaptureSpeedPanel"); }
    SpeedMissions* speed = nullptr;
};

// Each trial from its accept to the completion: the vehicle it is played in, the target the
// mission box shows, whether the speed completes it, what the result panel shows against the
// target, the completion half a second later (not before), the reward and the events.
TEST_F(SpeedMissionsTest, TheTrialsCompleteAtTheirSpeedAndShowItAgainstTheTarget) {
    struct Case {
        const char* name;
        int offered;  // the number on the offer panel: it decides the vehicle
        int kind;     // the trial started: 0, 1, 2 (one, two, three)
        float kmh;
        bool completes;
        VehicleMode vehicle;
        const char* target;
        const char* shown;     // the result panel's speed
        const char* required;  // and the target beside it
        const char* accepted;  // the event, to the cloud service only
    };
    const Case cases[] = {
        {"the motorbike's 99 is short of 100", 2, 0, 99.5f, false, VehicleMode::Motorbike,
         "100 KM/H", "", "", "Accept_Mission_Speen_150"},
        {"the motorbike's 100", 2, 0, 100.5f, true, VehicleMode::Motorbike, "100 KM/H", "100",
         "/100KMH", "Accept_Mission_Speen_150"},
        {"199.9 is short of 200", 5, 1, 199.9f, false, VehicleMode::Car, "200 KM/H", "", "",
         "Accept_Mission_SPEED_200"},
        {"200.5 reads 200 (halves to even)", 5, 1, 200.5f, true, VehicleMode::Car, "200 KM/H",
         "200", "/200KMH", "Accept_Mission_SPEED_200"},
        {"249.9 is short of 250", 8, 2, 249.9f, false, VehicleMode::Car, "250 KM/H", "", "",
         "Accept_Mission_Speed_250"},
        {"251.5 reads 252", 8, 2, 251.5f, true, VehicleMode::Car, "250 KM/H", "252", "/250KMH",
         "Accept_Mission_Speed_250"},
        // Trial one in the car (its twin started with the car's number): 150 is its target.
        {"149.9 is short of 150", 5, 0, 149.9f, false, VehicleMode::Car, "150 KM/H", "", "", ""},
        {"150.0 is 150", 5, 0, 150.0f, true, VehicleMode::Car, "150 KM/H", "150", "/150KMH", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int coinsBefore = coins();
        const std::size_t acceptedBefore = c.accepted[0] ? logged(c.accepted, "cloud") : 0;
        if (c.accepted[0]) {
            ASSERT_EQ(SpeedMissions::kNumbers[c.kind], c.offered);
            acceptMission(c.offered);
            EXPECT_EQ(logged(c.accepted, "cloud"), acceptedBefore + 1);
            EXPECT_EQ(logged(c.accepted, "game"), 0u);
        } else {
            scene.store().setInt("MissionRandomValue", c.offered);
            speed->MissionSPEEDONEAfterAd();
        }
        ASSERT_EQ(gc->mode, c.vehicle);
        EXPECT_TRUE(gc->PlayingMission);
        EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), c.target);
        // The trial starts on the west ring road, facing north along it.
        EXPECT_LT(vehicle().transform().position().x, -380);
        EXPECT_LT(vehicle().transform().position().z, -380);

        // Held on the start for five seconds: a speed set then does not count.
        // Held on the start until GET READY ends: a speed set then does not count.
        ASSERT_TRUE(scene.active("MissionHud/StartTimer"));
        at(c.kmh);
        EXPECT_FALSE(resultShown()) << "not during the hold";
        releaseHold();
        ASSERT_FALSE(scene.active("MissionHud/StartTimer"));
        at(c.kmh);
        EXPECT_EQ(resultShown(), c.completes);
        if (c.completes) {
            EXPECT_EQ(game.label("SpeedCapture/CaptureSpeedPanel/CapturedSpeed"), c.shown);
            EXPECT_EQ(game.label("SpeedCapture/CaptureSpeedPanel/RequireSpeed"), c.required);
        }
        at(c.kmh);
        runGameTime(0.45);
        EXPECT_TRUE(gc->PlayingMission) << "not before 0.5 s";
        EXPECT_EQ(coins(), coinsBefore);
        runGameTime(0.1);
        // The result panel stands in for the short complete message.
        EXPECT_FALSE(scene.active("MissionResults/levelCompleteText"));
        EXPECT_EQ(gc->PlayingMission, !c.completes);
        EXPECT_EQ(scene.active("TopHud/ObjectiveBox/MissionStatObj"), !c.completes);
        EXPECT_EQ(coins(), coinsBefore + (c.completes ? 1000 : 0));
        if (c.completes) {
            // The complete panel takes the screen 3 s later; the result panel goes with no ad.
            runGameTime(2.9);
            EXPECT_FALSE(scene.active("MissionResults/LevelComplete")) << "not before 3 s";
            EXPECT_TRUE(resultShown());
            runGameTime(0.2);
            EXPECT_TRUE(scene.active("MissionResults/LevelComplete"));
            EXPECT_FALSE(resultShown());
            EXPECT_EQ(logged("GP_Speed_Capture_Camera"), 0u);
            ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/ContinueButton"));
            pastTheAd();
        } else {
            gc->PlayingMission = false;
            results->MissionsDataFalse();
        }
        runGameTime(1);
    }
}

// Only the running trial completes: 250 km/h in trial three is not trial one or two, and the
// trial completes once however long the speed is held.
TEST_F(SpeedMissionsTest, OnlyTheRunningTrialCompletesAndOnce) {
    std::size_t completed = 0;
    GameplayEvents::of(game.engine()).missionCompleted.add([&](const auto& e) {
        EXPECT_EQ(e.mission, 8);
        ++completed;
    });
    acceptMission(8);
    releaseHold();
    at(260);
    for (int i = 0; i < 90; ++i) {
        scene.moveAt(vehicle(), 260);
        game.step(1);
    }
    EXPECT_EQ(completed, 1u);
    EXPECT_FALSE(speed->SPEEDONEMissionStar || speed->SPEEDtwoMissionStar ||
                 speed->SPEEDthreeMissionStar);
    EXPECT_FALSE(speed->SpeedOneTime || speed->SpeedtwoTime);
    EXPECT_TRUE(speed->SpeedthreeTime);
    EXPECT_EQ(coins(), 1000);
}

// A run that falls short: the time-out fails it and the too-slow bar shows the best speed of
// the run, cut to the whole km/h below, against the target; the restart starts the trial
// again, and this time it completes.
TEST_F(SpeedMissionsTest, ATimeOutShowsTheBestSpeedAndTheRestartCanStillWin) {
    acceptMission(8);
    releaseHold();
    at(96.5f);
    at(60);
    gc->LevelTime = 0.5f;
    runGameTime(0.4);
    EXPECT_FALSE(scene.active("SpeedCapture/SlowSpeedBar")) << "not before the time-out";
    runGameTime(0.2);
    EXPECT_TRUE(scene.active("SpeedCapture/SlowSpeedBar"));
    EXPECT_EQ(game.label("SpeedCapture/SlowSpeedBar/CapSlowSpeed"), "96");
    EXPECT_EQ(game.label("SpeedCapture/SlowSpeedBar/Req"), "/250KMH");
    // After the time-out the speed no longer counts.
    at(255);
    runGameTime(1);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(coins(), 0);
    for (int guard = 0; guard < 600 && !scene.active("GameDialogues/LevelFailed"); ++guard)
        game.step(1);
    ASSERT_TRUE(scene.active("GameDialogues/LevelFailed"));
    EXPECT_FALSE(scene.active("MissionResults/levelCompleteText"));

    ASSERT_TRUE(game.click("GameDialogues/LevelFailed/Box/FailedRestartButton"));
    pastTheAd();
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_EQ(game.label("TopHud/Timer/Timer_txt"), "05:00");
    releaseHold();
    at(252);
    EXPECT_TRUE(resultShown());
    // Its OK at once: the interstitial, and the short complete message shows as usual.
    ASSERT_TRUE(game.click("SpeedCapture/CaptureSpeedPanel/CaptureOkButton"));
    EXPECT_FALSE(resultShown());
    EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
    EXPECT_EQ(logged("GP_Speed_Capture_Camera", "cloud"), 1u);
    pastTheAd();
    runGameTime(0.6);
    EXPECT_TRUE(scene.active("MissionResults/levelCompleteText"));
    EXPECT_EQ(coins(), 1000);
}

// The named steps of each trial, as buttons or other scripts may call them: the start puts only
// its own trial in the car with its target, the complete step shows the panel against that
// target and ends the mission half a second later, and the timed step ends it at once.
TEST_F(SpeedMissionsTest, TheNamedStepsStartAndEndTheirOwnTrial) {
    struct Case {
        std::function<void(SpeedMissions&)> start, complete, wait;
        const char* target;
        const char* required;
        std::function<bool(const SpeedMissions&)> running;
    };
    const Case cases[] = {
        {[](SpeedMissions& s) { s.MissionSPEEDONEAfterAd(); },
         [](SpeedMissions& s) { s.SPEEDONEMissionComplete(); },
         [](SpeedMissions& s) { s.WaitCompSPEEDONE(); }, "150 KM/H", "/150KMH",
         [](const SpeedMissions& s) { return s.SPEEDONEMissionStar; }},
        {[](SpeedMissions& s) { s.MissionSPEEDtwoAfterAd(); },
         [](SpeedMissions& s) { s.SPEEDtwoMissionComplete(); },
         [](SpeedMissions& s) { s.WaitCompSPEEDtwo(); }, "200 KM/H", "/200KMH",
         [](const SpeedMissions& s) { return s.SPEEDtwoMissionStar; }},
        {[](SpeedMissions& s) { s.MissionSPEEDthreeAfterAd(); },
         [](SpeedMissions& s) { s.SPEEDthreeMissionComplete(); },
         [](SpeedMissions& s) { s.WaitCompSPEEDthree(); }, "250 KM/H", "/250KMH",
         [](const SpeedMissions& s) { return s.SPEEDthreeMissionStar; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        for (bool timed : {false, true}) {
            SpeedMissions& trials = *speed;
            scene.store().setInt("MissionRandomValue", 5);
            c.start(trials);
            ASSERT_TRUE(gc->inCar());
            EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), c.target);
            const int flags = trials.SPEEDONEMissionStar + trials.SPEEDtwoMissionStar +
                              trials.SPEEDthreeMissionStar;
            EXPECT_EQ(flags, 1);
            EXPECT_TRUE(c.running(trials));
            releaseHold();
            if (timed) {
                c.wait(trials);
                EXPECT_FALSE(c.running(trials));
                EXPECT_FALSE(gc->PlayingMission);
            } else {
                c.complete(trials);
                EXPECT_TRUE(resultShown());
                EXPECT_EQ(game.label("SpeedCapture/CaptureSpeedPanel/RequireSpeed"), c.required);
                runGameTime(0.45);
                EXPECT_TRUE(gc->PlayingMission);
                runGameTime(0.1);
                EXPECT_FALSE(gc->PlayingMission);
                EXPECT_FALSE(c.running(trials));
            }
            runGameTime(3.2);
            ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/ContinueButton"));
            pastTheAd();
        }
    }
}

// The offer's decline: its event to the cloud service only, the interstitial, back to roaming
// with nothing running.
TEST_F(SpeedMissionsTest, TheDeclinesLogTheirOwnEvents) {
    struct Case {
        int m;
        const char* event;
    };
    for (const Case& c : {Case{2, "Decline_Mission_Speed_150"},
                          Case{5, "Decline_Mission_Speed_200"}, Case{8, "Decline_speed_250"}}) {
        SCOPED_TRACE(c.m);
        scene.store().setInt("MissionRandomValue", c.m);
        missions->records[static_cast<std::size_t>(c.m)].panel->setActive(true);
        const std::string panel = "MissionOffers/Mission" + std::to_string(c.m);
        offers->SpinTimerIsRuning = false;
        ASSERT_TRUE(game.click(panel + "/Phone/DeclineButton"));
        EXPECT_EQ(logged(c.event, "cloud"), 1u);
        EXPECT_EQ(logged(c.event, "game"), 0u);
        EXPECT_TRUE(asked(ADType::AdmobInterstitial2));
        EXPECT_FALSE(scene.active(panel));
        EXPECT_FALSE(gc->PlayingMission);
        EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
        pastTheAd();
    }
}

}  // namespace
}  // namespace bl::test
