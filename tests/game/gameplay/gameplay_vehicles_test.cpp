/*
 * Drives the player into and out of the car, motorbike, helicopter and boat in a headless gameplay
 * scene, and checks what the game controller switches on the way. The shared fixture supplies the
 * running game, the built scene, the controller and a record of published events. Tests board
 * either by walking to a zone and clicking its button or through the scene's shortcuts, then
 * disturb speed, height, position or rotation before pressing the button under test. Delayed
 * effects are checked just before and just after their time is due by running the game clock, so
 * the order of runFor calls and clicks matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "game/state/boat_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/minimap/minimap.h"
#include "packages/motorbike/bike_controller.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::bikeHandler;
using game::BoatHandler;
using game::GameController;
using game::HelicopterStats;
namespace {

// All that differs between the four vehicles, so that one test body can check them alike. Strings
// are scene object paths, except the name, the notices and the analytics entries.
struct Ride {
    const char* name;
    const char* boardAt;  // where the officer stands to get in
    const char* enterButton;
    const char* exitButton;
    // A pointer to a const member function of the controller, called as (gc.*r.flag)(), which lets
    // the table name the query for each vehicle.
    bool (GameController::*flag)() const;
    const char* camera;  // the object whose camera draws while aboard
    const char* hud;
    const char* minimap;    // the minimap camera shown while aboard
    float onFootHudAboard;  // the on-foot HUD's alpha aboard (its buttons under the vehicle's)
    std::vector<const char*> shownAboard;   // and hidden again on leaving
    std::vector<const char*> hiddenAboard;  // and shown again on leaving
    // The notices published, and the analytics events sent (cloud and game) both ways.
    std::vector<std::string> notices;
    std::vector<std::string> analytics;
};

// Makes GoogleTest name the vehicle in a failure rather than dump the struct's bytes.
void PrintTo(const Ride& r, std::ostream* os) {
    *os << r.name;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Boarding : public InGameplay, public ::testing::WithParamInterface<Ride> {};

TEST_P(Boarding, EnteringAndLeavingSwitchCamerasHudsAndFlags) {
    const Ride& r = GetParam();
    // The reference hides the fixture's pointer of the same name. The this-> is required, because
    // a plain gc in the initializer would mean the new reference itself.
    GameController& gc = *this->gc;
    scene.walkTo(r.boardAt);
    // Marks the place in the journal, so that events sent before boarding do not enter the
    // comparison at the end.
    const std::size_t sentBefore = scene.journal->count();
    ASSERT_TRUE(scene.active(r.enterButton)) << "the zone shows the button";
    ASSERT_TRUE(game.click(r.enterButton));
    game.step(2);
    EXPECT_TRUE((gc.*r.flag)());
    EXPECT_FALSE(scene.active("CharPlayer"));
    EXPECT_FALSE(scene.active("TpsCam"));
    EXPECT_FALSE(scene.active("TpsCanvas"));
    EXPECT_TRUE(scene.active(r.hud));
    EXPECT_TRUE(scene.active(r.exitButton));
    ASSERT_NE(Camera::main(game.world()), nullptr);
    EXPECT_EQ(&Camera::main(game.world())->gameObject(), &scene.object(r.camera));
    EXPECT_EQ(&gc.MiniMap->shownCamera()->gameObject(), &scene.object(r.minimap));
    // The car and motorbike leave the on-foot HUD at alpha 1, while the helicopter and boat take
    // it to 0.
    EXPECT_FLOAT_EQ(gc.MyCanvasTps->alpha, r.onFootHudAboard);
    // Looks at each object's own active flag. An exit button listed here must therefore be
    // switched off itself after leaving, not just lie under a hidden canvas.
    for (const char* path : r.shownAboard)
        EXPECT_TRUE(scene.object(path).activeSelf()) << path << " aboard";
    for (const char* path : r.hiddenAboard)
        EXPECT_FALSE(scene.object(path).activeSelf()) << path << " aboard";

    // From here the same objects are checked the other way round, so anything that boarding
    // switched and leaving forgot to restore shows up.
    ASSERT_TRUE(game.click(r.exitButton));
    game.step(2);
    EXPECT_FALSE((gc.*r.flag)());
    EXPECT_FALSE(gc.inCar() || gc.OnBike() || gc.InHelicopter() || gc.InBoat());
    EXPECT_TRUE(scene.active("CharPlayer"));
    EXPECT_TRUE(scene.active("TpsCam"));
    EXPECT_TRUE(scene.active("TpsCanvas"));
    EXPECT_FLOAT_EQ(gc.MyCanvasTps->alpha, 1);
    EXPECT_TRUE(gc.MyCanvasTps->interactable);
    EXPECT_FALSE(scene.active(r.hud));
    EXPECT_EQ(Camera::main(game.world()), gc.CharCam.get());
    EXPECT_EQ(gc.MiniMap->shownCamera(), gc.TpsMinimap.get());
    // Put down beside the vehicle, he can get straight back in.
    EXPECT_TRUE(scene.active(r.enterButton));
    for (const char* path : r.shownAboard)
        EXPECT_FALSE(scene.object(path).activeSelf()) << path << " after leaving";
    for (const char* path : r.hiddenAboard)
        EXPECT_TRUE(scene.object(path).activeSelf()) << path << " after leaving";
    // Whole lists are compared, so order counts and an extra or repeated entry fails as well. The
    // notices cover the fixture's entire recording, the analytics only what followed the mark
    // taken before boarding.
    EXPECT_EQ(events.lines, r.notices);
    EXPECT_EQ(scene.sent(sentBefore), r.analytics);
}

// Analytics entries are listed in sending order, cloud before game for each button. The car and
// motorbike also send one cloud-only exit event ahead of their exit button's pair; the helicopter
// and boat do not.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, Boarding,
    ::testing::Values(Ride{"PoliceCar",
                           "PoliceCar/GetOutPos",
                           "TpsCanvas/EnterCarButton",
                           "VehicleHud/RccCanvas/ExitCarButton",
                           &GameController::inCar,
                           "RccCam/CarCamera",
                           "VehicleHud/RccCanvas",
                           "CarMiniMap",
                           1,
                           {"VehicleHud/RccCanvas/CarJumpButton"},
                           {},
                           {"boarded Car", "left Car"},
                           {"cloud:GP_Car_Enter_Btn", "game:GP_Car_Enter_Btn", "cloud:Car_Exit",
                            "cloud:GP_Car_Exit_Btn", "game:GP_Car_Exit_Btn"}},
                      Ride{"Motorbike",
                           "PoliceBike/GetOutPosition",
                           "TpsCanvas/EnterBikeButton",
                           "VehicleHud/BikeCanvas/ExitBikeButton",
                           &GameController::OnBike,
                           "BikeFollowCamera",
                           "VehicleHud/BikeCanvas",
                           "BikeMiniMap",
                           1,
                           {},
                           {},
                           {"boarded Motorbike", "left Motorbike"},
                           {"cloud:GP_Bike_Enter_Free_Btn", "game:GP_Bike_Enter_Free_Btn",
                            "cloud:Bike_Exit", "cloud:GP_Bike_Exit_Btn", "game:GP_Bike_Exit_Btn"}},
                      Ride{"Helicopter",
                           "Helicopter/GetOutPosition",
                           "TpsCanvas/EnterHelicopterButton",
                           "VehicleHud/HelicopterCanvas/ExitHelicopterButton",
                           &GameController::InHelicopter,
                           "HelicopterCamera",
                           "VehicleHud/HelicopterCanvas",
                           "HeliMinimap",
                           0,
                           {"VehicleHud/HelicopterCanvas/ExitHelicopterButton"},
                           {"TopHud/ResetButton"},
                           {"boarded Helicopter", "left Helicopter"},
                           {"cloud:GP_Helicopter_Enter_Btn", "game:GP_Helicopter_Enter_Btn",
                            "cloud:GP_Helicopter_Exit_Btn", "game:GP_Helicopter_Exit_Btn"}},
                      Ride{"Boat",
                           "BoatDock3",
                           "TpsCanvas/EnterBoatButton",
                           "VehicleHud/BoatCanvas/ExitBoatButton",
                           &GameController::InBoat,
                           "BoatMainCamera",
                           "VehicleHud/BoatCanvas",
                           "BoatMinimap",
                           0,
                           {"VehicleHud/BoatCanvas/ExitBoatButton"},
                           {"TopHud/ResetButton"},
                           {"boarded Boat", "left Boat"},
                           {"cloud:GP_Boat_Enter_Free_Btn", "game:GP_Boat_Enter_Free_Btn",
                            "cloud:GP_Boat_Exit_Free_Btn", "game:GP_Boat_Exit_Free_Btn"}}),
    [](const auto& info) { return std::string(info.param.name); });

using Vehicles = InGameplay;

// Checks the car's own side of boarding, beyond the cameras and HUDs: control, engine, sound,
// entry zone and drag all flip on entering and flip back on leaving.
TEST_F(Vehicles, TheCarTakesThePlayerAndGivesHimBack) {
    scene.enterCar();
    carphysics::CarController& car = scene.car();
    EXPECT_EQ(scene.package().activePlayerVehicle(), &car);
    EXPECT_TRUE(car.canControl);
    EXPECT_TRUE(car.engineRunning);
    EXPECT_TRUE(scene.stats().enabled());
    // Drag is 0.01 while driven and 10 once the car is left, so the two values tell a driven car
    // from a parked one.
    EXPECT_FLOAT_EQ(scene.stats().currentDrag, 0.01f);
    EXPECT_EQ(gc->lastActivePlayerVehicle.get(), &car.gameObject());
    EXPECT_FALSE(scene.stats().BlueEnterZone->activeSelf());
    EXPECT_TRUE(scene.stats().CarSoundPrefab->activeSelf());
    EXPECT_TRUE(gc->jumpBtn->activeSelf());

    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    EXPECT_FALSE(car.canControl);
    EXPECT_FALSE(car.enabled());
    EXPECT_FALSE(car.engineRunning);
    EXPECT_FALSE(scene.stats().enabled());
    EXPECT_FLOAT_EQ(scene.stats().currentDrag, 10);
    EXPECT_TRUE(scene.stats().BlueEnterZone->activeSelf());
    EXPECT_FALSE(scene.stats().CarSoundPrefab->activeSelf());
    EXPECT_FALSE(gc->jumpBtn->activeSelf());
    // The player reappears at the car's get-out point, to within a hundredth of a unit, not where
    // he boarded.
    EXPECT_LT(Vector3::distance(gc->CharPlayer->transform().position(),
                                scene.stats().getOutPos->transform().position()),
              0.01f);
}

// A speed in km/h and whether the exit button lets the player out at that speed. The car and the
// motorbike share these cases.
struct Gate {
    const char* name;
    float kmh;
    bool leaves;
};

void PrintTo(const Gate& g, std::ostream* os) {
    *os << g.name;
}

class CarSpeedGate : public Vehicles, public ::testing::WithParamInterface<Gate> {};

TEST_P(CarSpeedGate, TheCarIsLeftOnlyAtWalkingPace) {
    const Gate& g = GetParam();
    scene.enterCar();
    // The speed is set right before the click, with no frames run by the test in between that
    // could slow the vehicle.
    scene.moveAt(scene.car().gameObject(), g.kmh);
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    EXPECT_EQ(gc->inCar(), !g.leaves);
    // The speed message mirrors the outcome: it shows exactly when leaving is refused.
    EXPECT_EQ(gc->CarSpeedExit->activeSelf(), !g.leaves);
}

class BikeSpeedGate : public Vehicles, public ::testing::WithParamInterface<Gate> {};

TEST_P(BikeSpeedGate, TheMotorbikeIsLeftOnlyAtWalkingPace) {
    const Gate& g = GetParam();
    scene.enterBike();
    scene.moveAt(scene.object("PoliceBike"), g.kmh);
    ASSERT_TRUE(game.click("VehicleHud/BikeCanvas/ExitBikeButton"));
    EXPECT_EQ(gc->OnBike(), !g.leaves);
    EXPECT_EQ(gc->BikeSpeedExit->activeSelf(), !g.leaves);
}

// The limit is inclusive: 10 still lets the player out and 10.1 does not. Reversing at 30 is
// refused too, so the size of the speed counts and not its sign; a signed comparison would let -30
// through.
const auto kGates =
    ::testing::Values(Gate{"AtRest", 0, true}, Gate{"AtTen", 10, true},
                      Gate{"JustAboveTen", 10.1f, false}, Gate{"ReversingFast", -30, false});
INSTANTIATE_TEST_SUITE_P(Gameplay, CarSpeedGate, kGates,
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Gameplay, BikeSpeedGate, kGates,
                         [](const auto& info) { return std::string(info.param.name); });

// Timeline in seconds: the first press at 0 shows the message, the second at 0.6 is ignored, and
// by 1.05 the first press's timer has hidden it. The third press comes at 1.05. Had the second
// scheduled a hide of its own, it would fire at 1.6 and the check at 1.65 would find the message
// gone; instead it lasts until the third press's own second ends at 2.05.
TEST_F(Vehicles, TheSpeedMessageShowsForASecondAndASecondPressAddsNothing) {
    scene.enterCar();
    GameObject& car = scene.car().gameObject();
    // Puts the car back at 60 before each click, so that every press is refused however much the
    // car slowed in between. The assertion inside only leaves the lambda, not the test.
    auto press = [&] {
        scene.moveAt(car, 60);
        ASSERT_TRUE(game.click("VehicleHud/RccCanvas/ExitCarButton"));
    };
    press();
    game.runFor(0.6);
    press();  // while it shows: no second hide is scheduled
    EXPECT_TRUE(gc->CarSpeedExit->activeSelf());
    game.runFor(0.45);
    EXPECT_FALSE(gc->CarSpeedExit->activeSelf());
    press();
    game.runFor(0.6);
    EXPECT_TRUE(gc->CarSpeedExit->activeSelf()) << "hidden by the ignored press's clock";
    game.runFor(0.45);
    EXPECT_FALSE(gc->CarSpeedExit->activeSelf());
    EXPECT_TRUE(gc->inCar());
}

// A height above the pad's top and whether the helicopter may be left there.
struct Height {
    const char* name;
    float metres;
    bool leaves;
};

void PrintTo(const Height& h, std::ostream* os) {
    *os << h.name;
}

class HelicopterHeightGate : public Vehicles, public ::testing::WithParamInterface<Height> {};

TEST_P(HelicopterHeightGate, TheHelicopterIsLeftOnlyCloseToTheGround) {
    const Height& h = GetParam();
    scene.walkTo("Helicopter/GetOutPosition");
    ASSERT_TRUE(game.click("TpsCanvas/EnterHelicopterButton"));
    GameObject& heli = *gc->HelicopterModel;
    // Kinematic, so that gravity does not pull the helicopter down from the height set below.
    heli.getComponent<Rigidbody>()->setIsKinematic(true);
    const Vector3 pad = gc->HelicopterStartPosition->transform().position();
    // The pad's surface is taken as 0.1 below the start position, and the tested heights are
    // measured from that surface.
    const float padTop = pad.y - 0.1f;
    heli.transform().setPosition({pad.x, padTop + h.metres, pad.z});
    game.step(2);
    // The controller's gate works with whole metres, so this first makes sure that the measured
    // height is the intended one; the frames before it give the measurement time to update.
    // Without it, a wrong reading could pass as a correct refusal.
    ASSERT_EQ(heli.getComponent<HelicopterStats>()->HelicopterHeightRayInt,
              static_cast<int>(h.metres));
    ASSERT_TRUE(game.click("VehicleHud/HelicopterCanvas/ExitHelicopterButton"));
    EXPECT_EQ(gc->InHelicopter(), !h.leaves);
    EXPECT_EQ(gc->HeliExitWarning->activeSelf(), !h.leaves);
    // The rest concerns the warning, which appears only on a refusal. It lasts four seconds: still
    // up at 3.9 and gone by 4.1.
    if (h.leaves) return;
    game.runFor(3.9);
    EXPECT_TRUE(gc->HeliExitWarning->activeSelf());
    game.runFor(0.2);
    EXPECT_FALSE(gc->HeliExitWarning->activeSelf());
}

// Eight metres is the greatest height here that still lets the player out, and nine is refused.
INSTANTIATE_TEST_SUITE_P(Gameplay, HelicopterHeightGate,
                         ::testing::Values(Height{"OnThePad", 0, true}, Height{"AtEight", 8, true},
                                           Height{"AtNine", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Vehicles, TheLeftHelicopterGoesBackToItsPadAfterFifteenSeconds) {
    scene.walkTo("Helicopter/GetOutPosition");
    ASSERT_TRUE(game.click("TpsCanvas/EnterHelicopterButton"));
    GameObject& heli = *gc->HelicopterModel;
    auto* body = heli.getComponent<Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    ASSERT_TRUE(game.click("VehicleHud/HelicopterCanvas/ExitHelicopterButton"));
    const Vector3 pad = gc->HelicopterStartPosition->transform().position();
    // Shifted 30 units sideways after leaving, since a helicopter still on its pad would look the
    // same whether or not it was returned.
    body->setPosition(pad + Vector3{30, 0, 0});
    game.runFor(14.8);
    EXPECT_GT(Vector3::distance(heli.transform().position(), pad), 20);
    // The two runs straddle the fifteen seconds: at 14.8 the helicopter is still away, by 15.1 it
    // is back on the pad and kinematic again.
    game.runFor(0.3);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_LT(Vector3::distance(heli.transform().position(), pad), 0.01f);
}

// Leaving starts the fifteen-second return, and boarding again has to call it off. Otherwise the
// helicopter would be pulled back to its pad with the player inside.
TEST_F(Vehicles, TheHelicopterFlownAgainWithinFifteenSecondsStaysWhereItIs) {
    scene.walkTo("Helicopter/GetOutPosition");
    ASSERT_TRUE(game.click("TpsCanvas/EnterHelicopterButton"));
    ASSERT_TRUE(game.click("VehicleHud/HelicopterCanvas/ExitHelicopterButton"));
    GameObject& heli = *gc->HelicopterModel;
    const Vector3 pad = gc->HelicopterStartPosition->transform().position();
    heli.getComponent<Rigidbody>()->setPosition(pad + Vector3{30, 0, 0});
    game.runFor(5);
    scene.walkTo("Helicopter/GetOutPosition");
    ASSERT_TRUE(game.click("TpsCanvas/EnterHelicopterButton"));
    // Five seconds before boarding and eleven after make sixteen since the exit, past the moment
    // when the first return would have been due.
    game.runFor(11);
    EXPECT_TRUE(gc->InHelicopter());
    EXPECT_GT(Vector3::distance(heli.transform().position(), pad), 20);
}

TEST_F(Vehicles, ALeftBoatIsParkedAtItsOwnBerthAndTheSeaIsATriggerAgain) {
    scene.walkTo("BoatDock3");
    ASSERT_TRUE(game.click("TpsCanvas/EnterBoatButton"));
    GameObject& boat = scene.object("PoliceBoat3");
    // The id counts from zero, so the third boat has id 2, and the same number picks its berth in
    // BoatTransformAfterExit below.
    ASSERT_EQ(boat.getComponent<BoatHandler>()->BoatId, 2);
    EXPECT_EQ(gc->MyActiveBoat.get(), &boat);
    auto* sea = gc->Water->getComponent<BoxCollider>();
    // The sea's collider is solid only while a boat is in use; on leaving it becomes a trigger
    // again, as checked further down.
    EXPECT_FALSE(sea->isTrigger());
    EXPECT_FALSE(boat.getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(boat.getComponent<BoatHandler>()->Driver->activeSelf());
    // Moves the boat well away from its berth, so that finding it there after the exit proves it
    // was put back.
    boat.getComponent<Rigidbody>()->setPosition(boat.transform().position() + Vector3{40, 1, 20});
    game.step(30);
    ASSERT_TRUE(game.click("VehicleHud/BoatCanvas/ExitBoatButton"));
    EXPECT_LT(Vector3::distance(boat.transform().position(),
                                gc->BoatTransformAfterExit[2]->transform().position()),
              0.01f);
    EXPECT_TRUE(boat.getComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(sea->isTrigger());
    EXPECT_FALSE(boat.getComponent<BoatHandler>()->Driver->activeSelf());
    // The player is set down at the dock belonging to this boat, not beside the place where the
    // boat was left floating.
    EXPECT_LT(Vector3::distance(gc->CharPlayer->transform().position(),
                                scene.object("BoatDock3").transform().position()),
              0.01f);
}

// A speed in km/h and whether the swap goes through at it.
struct Swap {
    const char* name;
    float kmh;
    bool swaps;
};

void PrintTo(const Swap& c, std::ostream* os) {
    *os << c.name;
}

class CarSwap : public Vehicles, public ::testing::WithParamInterface<Swap> {};

TEST_P(CarSwap, TheSwapButtonHandsTheTouchedCarToItsPursuitTriggerAtWalkingPace) {
    const Swap& c = GetParam();
    scene.enterCar();
    GameObject& other = scene.object("LockedPoliceCar");
    // The test names the car at hand and shows the button itself, instead of driving up to the
    // other car.
    gc->shiftingCar = &other;
    GameObject& button = scene.object("VehicleHud/RccCanvas/SwapCarButton");
    button.setActive(true);
    scene.moveAt(scene.car().gameObject(), c.kmh);
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/SwapCarButton"));
    // A refused swap must leave the recorded target null, and it raises the same speed message as
    // a refused exit.
    EXPECT_EQ(events.swappedTo, c.swaps ? &other : nullptr);
    EXPECT_EQ(gc->CarSpeedExit->activeSelf(), !c.swaps);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, CarSwap,
                         ::testing::Values(Swap{"AtRest", 0, true}, Swap{"AtTen", 10, true},
                                           Swap{"TooFast", 25, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the swap directly with no car set as the one at hand; it must return without publishing a
// swap.
TEST_F(Vehicles, SwappingWithNoCarAtHandDoesNothing) {
    scene.enterCar();
    gc->SwipedAfterAd();
    EXPECT_EQ(events.count("car swap"), 0u);
}

// The angle in degrees between the object's up axis and the vertical, which turning on the spot
// does not change. Upright gives 0, lying on its side 90, and a roll of 170 gives 170.
float pitchAndRoll(const Transform& t) {
    const Vector3 up = t.up();
    // Rounding can leave up.y slightly beyond 1, where acos returns NaN, hence the clamp.
    return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * mathf::rad2Deg;
}

TEST_F(Vehicles, TheResetButtonPutsTheCarBackOnItsWheelsThreeMetresUp) {
    scene.enterCar();
    GameObject& car = scene.car().gameObject();
    auto* body = car.getComponent<Rigidbody>();
    const Vector3 at = car.transform().position();
    body->setRotation(Quaternion::euler(0, 40, 170));
    ASSERT_TRUE(game.click("TopHud/ResetButton"));
    EXPECT_NEAR(car.transform().position().y, at.y + 3, 0.01f);
    EXPECT_LT(pitchAndRoll(car.transform()), 0.5f);
    // The expected heading is read back from the same quaternion rather than written as 40,
    // because Euler angles are not unique and a roll of 170 may come back as a different triple.
    EXPECT_NEAR(car.transform().eulerAngles().y, Quaternion::euler(0, 40, 170).eulerAngles().y,
                0.5f);
    // The button is blocked for three seconds after use: still blocked at 2.9, usable again by
    // 3.1.
    EXPECT_FALSE(gc->CarRestBtn->interactable);
    game.runFor(2.9);
    EXPECT_FALSE(gc->CarRestBtn->interactable);
    game.runFor(0.2);
    EXPECT_TRUE(gc->CarRestBtn->interactable);
}

TEST_F(Vehicles, TheMotorbikesOwnResetStandsItUpAndLiftsIt) {
    scene.enterBike();
    EXPECT_FALSE(scene.active("TopHud/ResetButton")) << "the bike's page has its own";
    GameObject& bike = scene.object("PoliceBike");
    const Vector3 at = bike.transform().position();
    bike.getComponent<Rigidbody>()->setRotation(Quaternion::euler(0, -70, 80));
    ASSERT_TRUE(game.click("VehicleHud/BikeCanvas/BikeResetButton"));
    EXPECT_LT(pitchAndRoll(bike.transform()), 0.5f);
    // A heading of -70 reads back as 290, since 360 - 70 = 290.
    EXPECT_NEAR(bike.transform().eulerAngles().y, 290, 1);
    // Fifteen frames later the bike must still be more than one unit above its starting height,
    // which shows that the reset lifts it as well as standing it up.
    game.step(15);
    EXPECT_GT(bike.transform().position().y, at.y + 1);
    EXPECT_FALSE(
        scene.object("VehicleHud/BikeCanvas/BikeResetButton").getComponent<Button>()->interactable);
    ASSERT_TRUE(game.click("VehicleHud/BikeCanvas/ExitBikeButton"));
    // The general reset button, hidden while riding, has to return once the bike is left.
    EXPECT_TRUE(scene.active("TopHud/ResetButton"));
}

// Of the bike's rider figures only the first appears while riding, and leaving hides them all,
// whichever one was shown.
TEST_F(Vehicles, RidingTheMotorbikeSeatsOneRiderAndLeavingTakesHimOff) {
    scene.enterBike();
    auto& handler = *scene.object("PoliceBike").getComponent<bikeHandler>();
    EXPECT_EQ(gc->CurrentActiveBike.get(), &handler.gameObject());
    EXPECT_TRUE(handler.controller()->activeControl);
    EXPECT_TRUE(handler.Drivers[0]->activeSelf());
    EXPECT_FALSE(handler.Drivers[1]->activeSelf());
    EXPECT_TRUE(handler.BikeSound->activeSelf());
    EXPECT_FALSE(handler.EnterZone->activeSelf());
    ASSERT_TRUE(game.click("VehicleHud/BikeCanvas/ExitBikeButton"));
    EXPECT_FALSE(handler.controller()->activeControl);
    for (const auto& rider : handler.Drivers)
        EXPECT_FALSE(rider->activeSelf());
    EXPECT_FALSE(handler.BikeSound->activeSelf());
    EXPECT_TRUE(handler.EnterZone->activeSelf());
    // Leaving also clears the controller's pointer, so that nothing goes on treating this bike as
    // the one being ridden.
    EXPECT_EQ(gc->CurrentActiveBike.get(), nullptr);
}

}  // namespace
}  // namespace bl::test
