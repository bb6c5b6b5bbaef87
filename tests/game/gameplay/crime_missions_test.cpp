/*
 * Plays the crime missions through a scene from offer to outcome: accepting, declining, the
 * countdown, time-out, restart and the backup police car. Tests drive the interface by object
 * path, let game time pass, then read the controller, the scene objects and the event log.
 * Missions 0, 1, 3, 4, 6, 7 and 9 can be played, while 2, 5 and 8 are made to answer as
 * unavailable. The stored number MissionRandomValue picks the mission, so tests that click or
 * restart by hand set it first. Many waits sit just before and just after a deadline, so a changed
 * delay in the game breaks them.
 */
#include "engine/physics/rigid_body.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/minimap/minimap_route.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {
namespace {

using CrimeMissionsTest = MissionsTest;

// Each crime mission accepted from each way of roaming: the vehicle it is played in, the
// getaway car's speed cap, the meter and escort, the five-second hold before the countdown,
// the advertisement and the events.
struct CrimeCase {
    // Serves both as the index into missions->records and as the number in the panel path, so 6
    // means records[6] and MissionOffers/Mission6.
    int m;
    const char* accept;
    const char* target;
    // Arrest missions show the arrest meter and the escort helicopter; the others must show
    // neither.
    bool arrest;
    // False for the bank robbery, whose level time stays at 300 even after the hold.
    bool countdown;
};
// Numbers 2, 5 and 8 are left out because no mission is played under them; a separate test below
// covers what they do.
const CrimeCase kCrimes[] = {
    {0, "GP_Accept_Mission_Bank_Robbery", "BANK ROBBERY", true, false},
    {1, "GP_Accept_Mission_Plane_Crash", "PLANE CRASH", false, true},
    {3, "GP_Accept_Mission_Kidnap", "RESCUE CHILD", true, true},
    {4, "GP_Accept_Mission_Accident_Car", "CAR ACCIDENT", false, true},
    {6, "GP_Accept_Mission_Person_Drug", "DRANK WINE", true, true},
    {7, "GP_Accept_Mission_Bomb_Blast", "BOMB BLAST", false, true},
    {9, "GP_Accept_Mission_Smuggling", "SMUGGLING", true, true},
};
// The order matters: caseName() uses the value as an index into its own list of names.
enum class From { Foot, Car, Bike };

// Each mission is paired with each way of roaming, so seven missions and three starts make 21
// cases.
class CrimeAccept : public MissionsTest,
                    public ::testing::WithParamInterface<std::tuple<CrimeCase, From>> {};

// The same checks serve each pairing, because what the player was riding before must make no
// difference to the vehicle the mission hands out.
TEST_P(CrimeAccept, PutsThePlayerInTheMissionsVehicleAndHoldsItFiveSeconds) {
    const auto [c, from] = GetParam();
    if (from == From::Car) scene.enterCar();
    if (from == From::Bike) scene.enterBike();
    pastTheAd();
    // Past the interstitials' cool-down since getting in.
    runGameTime(11);
    // Missions 0, 1, 3 and 4 are ridden on the motorbike; 6, 7 and 9 are driven in the car.
    const bool bike = c.m <= 4;
    // The number goes in before the click, since opening the panel by hand skips the clock that
    // normally makes the offer.
    scene.store().setInt("MissionRandomValue", c.m);
    missions->records[static_cast<std::size_t>(c.m)].panel->setActive(true);
    ASSERT_TRUE(game.click("MissionOffers/Mission" + std::to_string(c.m) + "/Phone/AcceptButton"));
    EXPECT_TRUE(asked(ADType::Interstitial));
    EXPECT_EQ(logged(c.accept, "cloud"), 1u);
    EXPECT_EQ(logged(c.accept, "game"), 1u);
    // Marks the moment of acceptance, so that game time spent in getting past the advertisement
    // can be taken off the five-second hold below.
    const double start = now();
    EXPECT_EQ(gc->mode, bike ? VehicleMode::Motorbike : VehicleMode::Car);
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_FALSE(scene.active("MissionOffers/Mission" + std::to_string(c.m)));
    EXPECT_TRUE(scene.active("MissionHud/StartTimer"));
    EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), c.target);
    EXPECT_EQ(scene.active("MissionHud/Arrests"), c.arrest);
    EXPECT_EQ(scene.active("EscortHelicopter"), c.arrest);
    // Compared with the arrest flag and not with c.m: mission 6 and mission 9 expect the same
    // value here.
    EXPECT_EQ(gc->misionNumber, c.arrest);
    ASSERT_TRUE(gc->CurrentLevelClone);
    EXPECT_TRUE(gc->Route->isShowing());
    EXPECT_FALSE(scene.active("VehicleHud/RccCanvas"));
    EXPECT_FALSE(scene.active("VehicleHud/BikeCanvas"));
    // The vehicle stands at the mission's start: the bank on the motorbike.
    GameObject& vehicle = *(bike ? gc->CurrentActiveBike.get()
                                 : &scene.package().activePlayerVehicle()->gameObject());
    // The four motorbike missions share one starting place, while each car mission has a start
    // point in its own record.
    const Vector3 at =
        bike ? missions->BnakRobberTransform->transform().position()
             : missions->records[static_cast<std::size_t>(c.m)].startPoint->transform().position();
    EXPECT_LT(Vector3::distance(vehicle.transform().position(), at), 1.5f);
    // Missions without a getaway car return null here and skip the speed check.
    if (GameObject* car = getaway()) {
        EXPECT_FLOAT_EQ(car->getComponent<carphysics::CarAIDriver>()->maximumSpeed,
                        bike ? 35.0f : 70.0f);
    }
    // Freezing X and Z pins the car to its spot during the hold but leaves the vertical axis free,
    // so it can still settle on its wheels.
    if (!bike) {
        EXPECT_EQ(vehicle.getComponent<Rigidbody>()->constraints(),
                  kFreezePositionX | kFreezePositionZ);
    }
    pastTheAd();
    // Brings the total since acceptance to 4.95 seconds, whatever the advertisement took. The 0.1
    // that follows makes it 5.05, so the hold must end between the two.
    runGameTime(4.95 - (now() - start));
    EXPECT_TRUE(scene.active("MissionHud/StartTimer")) << "not before its time";
    EXPECT_FALSE(gc->TimerPaused);
    EXPECT_FLOAT_EQ(gc->LevelTime, 300);
    runGameTime(0.1);
    EXPECT_FALSE(scene.active("MissionHud/StartTimer"));
    EXPECT_TRUE(scene.active(bike ? "VehicleHud/BikeCanvas" : "VehicleHud/RccCanvas"));
    EXPECT_TRUE(scene.active("TopHud/Timer"));
    // By its behaviour the flag is true while the countdown runs: it is false during the hold, and
    // where it turns true the level time falls.
    EXPECT_EQ(gc->TimerPaused, c.countdown);
    if (!bike) {
        EXPECT_EQ(vehicle.getComponent<Rigidbody>()->constraints(), kConstraintsNone);
    }
    runGameTime(10);
    // About 10.05 seconds have passed since the hold ended, so a running countdown reads near
    // 289.95, which the tolerance of 0.1 allows.
    EXPECT_NEAR(gc->LevelTime, c.countdown ? 290 : 300, 0.1);
}

// Builds names such as Mission6FromCar. GoogleTest needs them unique and free of spaces and
// punctuation, so the mission number and the start are simply joined.
std::string caseName(const ::testing::TestParamInfo<std::tuple<CrimeCase, From>>& info) {
    static const char* froms[] = {"OnFoot", "FromCar", "FromBike"};
    return "Mission" + std::to_string(std::get<0>(info.param).m) +
           froms[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Crimes, CrimeAccept,
                         ::testing::Combine(::testing::ValuesIn(kCrimes),
                                            ::testing::Values(From::Foot, From::Car, From::Bike)),
                         caseName);

// Goes through the seven offers in one scene, so each pass also shows that the decline before it
// left roaming in a state where a new offer can come.
TEST_F(CrimeMissionsTest, DeclineGoesBackToRoamingWithTheClockAtForty) {
    struct Case {
        int m;
        const char* decline;
    };
    const Case cases[] = {
        {0, "GP_Decline_Mission_Bank_Robbery"}, {1, "GP_Decline_Mission_Plane_Crash"},
        {3, "GP_Decline_Mission_Kidnap"},       {4, "GP_Decline_Mission_Accident_Car"},
        {6, "GP_Decline_Mission_Person_Drug"},  {7, "GP_Decline_Mission_Bomb_Blast"},
        {9, "GP_Decline_Mission_Smuggling"},
    };
    // Roaming starts in the car so that the last check of each pass can tell that declining leaves
    // the player in it.
    scene.enterCar();
    pastTheAd();
    for (const Case& c : cases) {
        runGameTime(11);
        // The call as the clock makes it, for this number.
        scene.store().setInt("MissionStep", 0);
        // The counters return to zero on each pass because the list is replaced by one holding a
        // single number, and progress from the pass before must not count against it.
        scene.store().setInt("FixedMissionsDone", 0);
        offers->fixedMissions = {c.m};
        offers->runClock(0.01f);
        offers->IsMission = true;
        runGameTime(0.05);
        const std::string panel = "MissionOffers/Mission" + std::to_string(c.m);
        ASSERT_TRUE(scene.active(panel)) << c.m;
        // An open offer runs the game at half speed; the decline has to bring it back to 1.
        ASSERT_FLOAT_EQ(scene.timeScale(), 0.5f);
        ASSERT_TRUE(game.click(panel + "/Phone/DeclineButton"));
        EXPECT_TRUE(asked(ADType::AdmobInterstitial2)) << c.m;
        // Each mission has its own event name, so the count stays at one although the log is kept
        // across the loop.
        EXPECT_EQ(logged(c.decline, "cloud"), 1u) << c.m;
        EXPECT_FALSE(scene.active(panel));
        EXPECT_FALSE(gc->PlayingMission);
        EXPECT_FALSE(gc->CurrentLevelClone);
        EXPECT_TRUE(offers->SpinTimerIsRuning);
        // Read straight after the click, before pastTheAd() can let the timer run down.
        EXPECT_FLOAT_EQ(offers->SpinTimeRemaining, 40);
        pastTheAd();
        EXPECT_FLOAT_EQ(scene.timeScale(), 1);
        EXPECT_EQ(gc->mode, VehicleMode::Car);
    }
}

// A kind that starts nothing when accepted, as a number no script plays yet behaves.
class MissingPlay : public MissionPlay {
  public:
    // Both methods do nothing because the object exists just to be attached and destroyed again.
    void acceptMission(int) override {}
    void missionDeclined(int) override {}
};

// Attaching a kind and destroying it leaves the mission's number with nobody to play it. Accepting
// must then log a message and undo the offer: panel closed, timer running, full speed, player
// still on foot.
TEST_F(CrimeMissionsTest, MissionsOfOtherKindsSayTheyAreNotAvailableAndGoBackToRoaming) {
    for (int m : {2, 5, 8}) {
        // Attached and then taken by an absent kind: nobody plays the number.
        {
            auto& missing = gc->gameObject().addComponent<MissingPlay>();
            missions->attach(m, missing);
            gc->gameObject().world().destroy(missing);
        }
        // Gives the world a frame to finish the removal before the button is pressed.
        game.step(1);
        scene.store().setInt("MissionRandomValue", m);
        offers->Missions[static_cast<std::size_t>(m)]->setActive(true);
        // The timer is stopped and the game slowed beforehand, so that finding them running and at
        // full speed later proves the click restored them.
        offers->SpinTimerIsRuning = false;
        game.engine().time().setTimeScale(0.5f);
        ASSERT_TRUE(
            game.click("MissionOffers/Mission" + std::to_string(m) + "/Phone/AcceptButton"));
        EXPECT_TRUE(game.logged("Mission " + std::to_string(m) + " is not available yet")) << m;
        EXPECT_FALSE(offers->Missions[static_cast<std::size_t>(m)]->activeSelf());
        EXPECT_FALSE(gc->PlayingMission);
        EXPECT_FALSE(gc->CurrentLevelClone);
        EXPECT_TRUE(offers->SpinTimerIsRuning);
        EXPECT_FLOAT_EQ(scene.timeScale(), 1);
        EXPECT_EQ(gc->mode, VehicleMode::OnFoot);
    }
}

// A whole minute passes, far more than the hold, and the clock must still show its full 300
// seconds as 05:00.
TEST_F(CrimeMissionsTest, TheBankRobberyCannotTimeOut) {
    acceptMission(0);
    runGameTime(60);
    EXPECT_FLOAT_EQ(gc->LevelTime, 300);
    EXPECT_TRUE(gc->PlayingMission);
    EXPECT_FALSE(scene.active("GameDialogues/LevelFailed"));
    EXPECT_EQ(game.label("TopHud/Timer/Timer_txt"), "05:00");
}

// Follows a time-out in its two stages, first the text and later the panel, then restarts and
// checks that nothing of the failed attempt remains.
TEST_F(CrimeMissionsTest, ATimeOutOpensTheFailedPanelAndRestartStartsTheSameMissionAfresh) {
    scene.enterCar();
    pastTheAd();
    acceptMission(7);
    runGameTime(5.1);
    // Cuts the wait short: the hold is over, so the countdown runs out one second from here, 0.05
    // before the next checks.
    gc->LevelTime = 1;
    runGameTime(1.05);
    EXPECT_TRUE(scene.active("GameDialogues/levelFailedText"));
    EXPECT_FALSE(gc->TimerPaused);
    EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/MissionStatObj"));
    // The panel is due between about 4.45 and 4.6 seconds after the time-out; these two waits
    // stand on either side.
    runGameTime(4.4);
    EXPECT_FALSE(scene.active("GameDialogues/LevelFailed")) << "not before its time";
    runGameTime(0.15);
    EXPECT_TRUE(scene.active("GameDialogues/LevelFailed"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_TRUE(ads->ShowingMediumRectNow);
    EXPECT_EQ(game.label("GameDialogues/LevelFailed/Box/Title"), "MISSION FAILED");
    EXPECT_EQ(game.label("GameDialogues/LevelFailed/Box/Reason"), "BOMB BLAST: time ran out");
    EXPECT_FALSE(gc->CurrentLevelClone);

    ASSERT_TRUE(game.click("GameDialogues/LevelFailed/Box/FailedRestartButton"));
    // The restart logs two events whose names differ by a single letter, and both are expected.
    EXPECT_EQ(logged("GP_Restart_Same_Missions_Btn", "cloud"), 1u);
    EXPECT_EQ(logged("GP_Restart_Same_Mission_Btn", "cloud"), 1u);
    // One from the first acceptance and one from the restart, which goes through accepting again.
    EXPECT_EQ(logged("GP_Accept_Mission_Bomb_Blast", "cloud"), 2u);
    EXPECT_FALSE(scene.active("GameDialogues/LevelFailed"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    EXPECT_EQ(mission(), 7);
    EXPECT_TRUE(gc->CurrentLevelClone);
    EXPECT_FLOAT_EQ(gc->LevelTime, 300);
    EXPECT_EQ(game.label("TopHud/Timer/Timer_txt"), "05:00");
    EXPECT_TRUE(scene.active("MissionHud/StartTimer"));
}

// Turning the panel on is enough to fill in its words, and with no mission being played they speak
// of the car.
TEST_F(CrimeMissionsTest, AWreckedCarOffAMissionSaysSoOnTheFailedPanel) {
    scene.object("GameDialogues/LevelFailed").setActive(true);
    EXPECT_EQ(game.label("GameDialogues/LevelFailed/Box/Title"), "CAR WRECKED");
    EXPECT_EQ(game.label("GameDialogues/LevelFailed/Box/Reason"), "Your car is beyond repair");
}

// Number 30 belongs to no mission. The level time is set to 12 first, so that reading 300
// afterwards proves the reset happened although no level was created.
TEST_F(CrimeMissionsTest, AnInvalidMissionOnRestartStartsNothingButResetsTheClock) {
    scene.store().setInt("MissionRandomValue", 30);
    gc->PlayingMission = true;
    gc->LevelTime = 12;
    scene.object("GameDialogues/LevelFailed").setActive(true);
    results->RestartMissioninGamePlay();
    EXPECT_TRUE(game.logged("Invalid Mission Index: 30"));
    EXPECT_FLOAT_EQ(gc->LevelTime, 300);
    EXPECT_FALSE(gc->CurrentLevelClone);
    EXPECT_FALSE(scene.active("GameDialogues/LevelFailed"));
}

TEST_F(CrimeMissionsTest, APausedRestartDuringAMissionRestartsItInPlace) {
    acceptMission(1);
    // Changed while mission 1 is running, which shows that a restart plays the stored number:
    // level 4 comes up, not level 1.
    scene.store().setInt("MissionRandomValue", 4);
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/RestartButton"));
    game.step(2);
    EXPECT_EQ(game.engine().scenes().activeScene().name, "Gameplay");
    EXPECT_EQ(gc, GameController::instance.get()) << "the scene was not loaded again";
    EXPECT_TRUE(scene.active("LevelParent/MissionLevel4"));
    EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), "CAR ACCIDENT");
}

// The backup police car: only the running mission's waits at the kerb behind its start; it
// goes with the end scene or a time-out, and after an arrest it stands at its place again.
TEST_F(CrimeMissionsTest, TheBackupCarWaitsBehindTheStartAndIsPutBackAfterTheArrest) {
    scene.enterCar();
    pastTheAd();
    acceptMission(6);
    GameObject& car = scene.object("BackupCars/BackupCar6");
    // Taken from the standby marker and not from the car, so the later distances do not depend on
    // where the car happens to be.
    const Vector3 home = scene.object("BackupCars/Standby6").transform().position();
    EXPECT_TRUE(car.activeSelf());
    EXPECT_FALSE(scene.object("BackupCars/BackupCar9").activeSelf());
    EXPECT_LT((car.transform().position() - home).magnitude(), 0.5f);
    // Shoved down the road during the chase.
    car.getComponent<Rigidbody>()->setPosition(home + Vector3{0, 0, 30});
    runGameTime(6);
    // Starts the end scene directly, without having to chase and arrest anyone.
    cut->CutScenesOn();
    runGameTime(1.15);
    EXPECT_FALSE(car.activeSelf()) << "the end scene has the screen";
    EXPECT_FALSE(scene.active("EscortHelicopter")) << "nothing left to follow";
    runGameTime(6.8);
    // The car was shoved 30 units away, so 20 leaves room for it to roll. At 7.95 seconds into the
    // scene it must still be off its place, and by 8.25 back on it.
    EXPECT_GT((car.transform().position() - home).magnitude(), 20) << "not before the scene ends";
    runGameTime(0.3);
    EXPECT_LT((car.transform().position() - home).magnitude(), 0.5f);
    EXPECT_FALSE(car.activeSelf());
    // The helicopter must be switched off before its target goes, or it would log this message.
    EXPECT_FALSE(game.logged("No target assigned for the helicopter to follow."));
    runGameTime(3.1);
    ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/ContinueButton"));

    // Another mission's backup car, gone with its time-out.
    acceptMission(9);
    EXPECT_TRUE(scene.object("BackupCars/BackupCar9").activeSelf());
    EXPECT_FALSE(car.activeSelf());
    runGameTime(5.1);
    gc->LevelTime = 1;
    runGameTime(1.05);
    EXPECT_FALSE(scene.object("BackupCars/BackupCar9").activeSelf());
    // The panel opens some seconds after the time-out, so this steps until it does; 400 frames are
    // a limit that keeps a failure from looping for ever.
    for (int i = 0; i < 400 && !scene.active("GameDialogues/LevelFailed"); ++i)
        game.step(1);
    ASSERT_TRUE(scene.active("GameDialogues/LevelFailed"));
    // Some more frames with the panel up, in case the helicopter complains late.
    game.step(30);
    EXPECT_FALSE(scene.active("EscortHelicopter"));
    EXPECT_FALSE(game.logged("No target assigned for the helicopter to follow."));
}

}  // namespace
}  // namespace bl::test
