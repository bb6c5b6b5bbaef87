/*
 * Flies the helicopter of the built gameplay scene with simulated clicks, keys and axes, then
 * reads back the physics body, throttle slider, fuel tank, rotors, cameras and HUD. Every case
 * goes through board() and then steps simulated time, so durations are counted frames and not
 * wall-clock time. The slider is the centre of it: its value sets the engine force, and lift,
 * rotor speed, fuel burn and drag are checked against that. With a dry tank the link turns round
 * and the slider follows the dying engine.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/heli_rotor_controller.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "game/vehicles/helicopter_system_manager.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::GameCanvas;
using game::GameType;
using game::Gasoline;
using game::HelicopterController;
using game::HelicopterStats;
using game::HeliRotorController;
namespace {

// Steps of the physics: the scene runs at 60 frames a second and 50 steps a second.
constexpr int kFramesPerSecond = 60;

class Flight : public InGameplay {
  protected:
    // The entry button belongs to the zone at the get-out position, so the walk comes before the
    // click. The function returns void because the ASSERT macros need that.
    void board() {
        scene.walkTo("Helicopter/GetOutPosition");
        ASSERT_TRUE(game.click("TpsCanvas/EnterHelicopterButton"));
        game.step(2);
        ASSERT_TRUE(gc->InHelicopter());
    }
    GameObject& heli() { return scene.object("Helicopter"); }
    Rigidbody& body() { return *heli().getComponent<Rigidbody>(); }
    HelicopterController& flight() { return *heli().getComponent<HelicopterController>(); }
    Gasoline& tank() { return *heli().getComponent<Gasoline>(); }
    Slider& throttle() { return *gc->HelicopterRaceValue->getComponent<Slider>(); }
    Input& input() { return game.engine().input(); }
    float height() { return heli().transform().position().y; }
    // Fractions of a frame are dropped: seconds(1.5f) steps 90 frames.
    void seconds(float s) { game.step(static_cast<int>(s * kFramesPerSecond)); }
    // Up in the air at `y`, at rest, level.
    void hoverAt(float y) {
        // Keeps x and z, so the helicopter stays over the pad. The closing two frames last 33 ms,
        // longer than one 20 ms physics step, so the body has been simulated at its new place
        // before the case goes on.
        Vector3 p = body().position();
        body().setPosition({p.x, y, p.z});
        body().setVelocity({});
        game.step(2);
    }
};

struct Lift {
    const char* name;
    GameType type;
    // World height to start from; 1 or less leaves the helicopter on the pad.
    float startHeight;
    // Slider units, 0 to 100.
    float throttle;
    float seconds;
    float minHeight, maxHeight;  // where it is afterwards
};

// GoogleTest finds this by argument-dependent lookup and prints the name, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Lift& c, std::ostream* os) {
    *os << c.name;
}

// Flight already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class Lifting : public Flight, public ::testing::WithParamInterface<Lift> {};

TEST_P(Lifting, TheThrottleSetsWhereTheHelicopterGoes) {
    const Lift& c = GetParam();
    board();
    // The flight model is chosen before the throttle moves, so the whole timed stretch runs under
    // it.
    flight().manager->gameType = c.type;
    if (c.startHeight > 1) hoverAt(c.startHeight);
    throttle().setValue(c.throttle);
    // Read with no step in between: moving the slider must reach the engine at once. A tenth of
    // the slider value is the force, so 100 gives 10.
    EXPECT_FLOAT_EQ(flight().EngineForce(), c.throttle / 10);
    seconds(c.seconds);
    EXPECT_GE(height(), c.minHeight);
    EXPECT_LE(height(), c.maxHeight);
}

// The arcade bounds bracket 0.6 times the throttle: 100 asks for 60 (57 to 61), 50 for 30 (28.5 to
// 31.5) and 40 for 24 (20 to 30). In the simulator a free fall of 1.5 s covers about 11 m, so a
// start at 30 ends near 19, inside 15 to 25. The names become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Helicopter, Lifting,
    ::testing::Values(
        // Arcade: the throttle asks for a height, 60 % of its value at full throttle.
        Lift{"ArcadeFullThrottleClimbsAboveTheRoofs", GameType::Arcade, 0, 100, 20, 57, 61},
        Lift{"ArcadeHalfThrottleHoldsItsHeight", GameType::Arcade, 30, 50, 10, 28.5f, 31.5f},
        Lift{"ArcadeNoThrottleSinksToTheGround", GameType::Arcade, 40, 0, 15, 0, 3},
        Lift{"ArcadeAHighHelicopterComesDownToTheThrottlesHeight", GameType::Arcade, 60, 40, 15, 20,
             30},
        // Simulator: lift is a force that fades with height; at full throttle it beats gravity
        // only near the ground, and without throttle the helicopter falls.
        Lift{"SimulatorFullThrottleLeavesThePad", GameType::Simulator, 0, 100, 3, 0.55f, 3},
        Lift{"SimulatorNoThrottleFalls", GameType::Simulator, 30, 0, 1.5f, 15, 25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flight, TheKeysMoveTheThrottleAndItStaysWhereItIsLeft) {
    board();
    input().setKey(Key::Space, true);
    // One frame with the key down before the first reading, so the key is already acting when the
    // measured second begins.
    game.step(1);
    const float first = throttle().value();
    seconds(1);
    input().setKey(Key::Space, false);
    // One step in 1/50 s, 1 up per step.
    EXPECT_NEAR(throttle().value() - first, 50, 2);
    const float raised = throttle().value();
    seconds(1);
    // The slider has no spring: a second without keys leaves it exactly where it was.
    EXPECT_FLOAT_EQ(throttle().value(), raised);
    EXPECT_FLOAT_EQ(flight().EngineForce(), raised / 10);
    input().setKey(Key::LeftShift, true);
    game.step(6);  // 5 steps, 2 down each
    input().setKey(Key::LeftShift, false);
    // Five steps of 2 make 10; the tolerance of 2.01 allows for one physics step more or less
    // falling into the six frames.
    EXPECT_NEAR(throttle().value(), raised - 10, 2.01f);
    input().setKey(Key::LeftShift, true);
    // 100 steps of 2 would take off 200, more than the slider holds, so this also shows that it
    // stops at 0.
    seconds(2);
    input().setKey(Key::LeftShift, false);
    EXPECT_FLOAT_EQ(throttle().value(), 0);
}

TEST_F(Flight, TheStickTurnsAndPushesForwardButNeverBack) {
    board();
    throttle().setValue(80);
    seconds(6);
    ASSERT_GT(height(), 20);
    ASSERT_FALSE(flight().IsOnGround);
    const float heading = heli().transform().eulerAngles().y;
    input().setAxis("Horizontal", 1);
    seconds(3);
    input().setAxis("Horizontal", 0);
    EXPECT_GT(body().angularVelocity().y, 0.2f) << "right stick turns right";
    // The remainder brings the difference into -180 to 180, so a turn across north still counts:
    // from 350 to 20 degrees is -330 raw and 30 here.
    const float turned = std::remainder(heli().transform().eulerAngles().y - heading, 360.0f);
    EXPECT_GT(turned, 20);
    EXPECT_GT(flight().hTilt.x, 10) << "it banks into the turn";

    // Spin and drift from the turn are cleared, so the speed measured next comes from the forward
    // stick alone.
    body().setAngularVelocity({});
    body().setVelocity({});
    input().setAxis("Vertical", 1);
    seconds(3);
    const Vector3 forward = heli().transform().forward();
    // The forward vector is flattened, so climbing or sinking adds nothing to the measured speed.
    EXPECT_GT(Vector3::dot(body().velocity(), {forward.x, 0, forward.z}), 15);
    EXPECT_GT(flight().hTilt.y, 10) << "the nose goes down";
    input().setAxis("Vertical", -1);
    // Starting from rest, any backward push during the two seconds would show up as speed.
    body().setVelocity({});
    seconds(2);
    input().setAxis("Vertical", 0);
    EXPECT_LT(body().velocity().magnitude(), 1) << "no reverse thrust";
}

// The throttle is left as boarding gives it. Both axes are held at full for a second, yet hMove
// must stay at zero, so the stick is ignored before it becomes movement and not merely cancelled
// by friction.
TEST_F(Flight, OnThePadTheStickDoesNothingUntilItLiftsOff) {
    board();
    seconds(0.5f);  // settled on the pad
    ASSERT_TRUE(flight().IsOnGround);
    input().setAxis("Vertical", 1);
    input().setAxis("Horizontal", 1);
    seconds(1);
    EXPECT_FLOAT_EQ(flight().hMove.x, 0);
    EXPECT_FLOAT_EQ(flight().hMove.y, 0);
    EXPECT_LT(body().velocity().magnitude(), 0.5f);
}

struct Burn {
    const char* name;
    float throttle;
    float perSecond;  // fuel burnt
    // Expected drag of the body: 1 above half throttle, 0.5 at or below it.
    float drag;
};

void PrintTo(const Burn& c, std::ostream* os) {
    *os << c.name;
}

class Burning : public Flight, public ::testing::WithParamInterface<Burn> {};

// Above half throttle the burn is 0.005 times the slider value each second: 100 burns 0.5 and 75
// burns 0.375, or 3.75 over the ten seconds. Exactly 50 burns nothing, so the limit itself counts
// as idle.
TEST_P(Burning, FuelBurnsWithTheEngineAboveHalfThrottle) {
    const Burn& c = GetParam();
    board();
    throttle().setValue(c.throttle);
    // The new throttle acts for one frame before the first fuel reading.
    game.step(1);
    const float before = tank().CurrentFuel;
    seconds(10);
    EXPECT_NEAR(before - tank().CurrentFuel, c.perSecond * 10, 0.05f);
    EXPECT_FLOAT_EQ(body().drag(), c.drag);
    // The gauge fills from 0 to 1 while the tank counts to 100, hence the division.
    EXPECT_NEAR(gc->HelicopterCanvas->getComponent<GameCanvas>()->Image_CurrentFuel->fillAmount(),
                tank().CurrentFuel / 100, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Helicopter, Burning,
                         ::testing::Values(Burn{"FullThrottle", 100, 0.5f, 1},
                                           Burn{"ThreeQuarters", 75, 0.375f, 1},
                                           Burn{"HalfThrottleBurnsNothing", 50, 0, 0.5f},
                                           Burn{"Idle", 0, 0, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Flight, AnEmptyTankOpensTheRefuelPanelOnceAndItsButtonGivesTheGameBack) {
    board();
    throttle().setValue(100);
    seconds(4);
    // At 0.5 a second this lasts 8 ms, less than one frame, so the tank runs dry on the first
    // step.
    tank().CurrentFuel = 0.004f;
    seconds(0.1f);
    EXPECT_TRUE(scene.active("ServicePanels/HeliFuelPanel"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_TRUE(gc->HeliFuelOnetime);
    // Frozen, the engine dies down no further and the panel is asked for no second time.
    game.step(30);
    // The line is logged by the refill, as the end of the case shows, so there must be none while
    // the panel waits.
    EXPECT_EQ(game.loggedCount("Current Fuel"), 0u);
    // The throttle is stuck while the tank is dry.
    throttle().setValue(100);
    ASSERT_TRUE(game.click("ServicePanels/HeliFuelPanel/Box/HeliRefuelButton"));
    game.step(1);
    EXPECT_FALSE(scene.active("ServicePanels/HeliFuelPanel"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    // One frame at full throttle burns about 0.008, within the tolerance of 0.02.
    EXPECT_NEAR(tank().CurrentFuel, 100, 0.02f) << "full, less one step's burn";
    EXPECT_FALSE(gc->HeliFuelOnetime);
    EXPECT_TRUE(game.logged("Current Fuel"));
}

TEST_F(Flight, ADryTankLetsTheEngineDieAndTheThrottleFollowsIt) {
    board();
    throttle().setValue(100);
    seconds(6);
    // With this flag set the panel does not open and freeze time, so the engine can be watched
    // dying down.
    gc->HeliFuelOnetime = true;  // the panel is up already
    tank().CurrentFuel = 0;
    game.step(1);
    const float engine = flight().EngineForce();
    throttle().setValue(100);
    EXPECT_FLOAT_EQ(flight().EngineForce(), engine) << "the throttle does nothing when dry";
    seconds(2);
    EXPECT_LT(flight().EngineForce(), engine * 0.5f);
    // The slider is now driven by the engine, at ten times its force.
    EXPECT_NEAR(throttle().value(), flight().EngineForce() * 10, 0.5f);
    // A dry tank has a third drag value, 0, beside the 0.5 and 1 of a running engine.
    EXPECT_FLOAT_EQ(body().drag(), 0);
}

TEST_F(Flight, TheRotorsSpinWithTheEngineAndStopWhenTheHelicopterIsLeft) {
    HeliRotorController& main = *gc->HelicopterRotorFan->getComponent<HeliRotorController>();
    HeliRotorController& tail = *gc->HelicopterRotorFanBack->getComponent<HeliRotorController>();
    EXPECT_FALSE(main.enabled());
    board();
    throttle().setValue(60);
    // Slider 60 is an engine force of 6; the main rotor turns 80 degrees a second for each unit,
    // 480 in all, and the tail rotor 40, which makes 240.
    EXPECT_FLOAT_EQ(main.RotarSpeed(), 6 * 80);
    EXPECT_FLOAT_EQ(tail.RotarSpeed(), 6 * 40);
    const float before = main.rotateDegree;
    game.step(6);  // 0.1 s
    // 480 degrees a second for 0.1 s is 48; the remainder removes a wrap past 360.
    EXPECT_NEAR(std::remainder(main.rotateDegree - before, 360.0f), 48, 0.5f);
    auto& model = *scene.object("Helicopter/Body").getComponent<MeshRenderer>();
    // The -1 is what getFloat returns if the material has no such value, so an angle that was
    // never written shows up.
    EXPECT_FLOAT_EQ(model.material().getFloat("_MainRotorAngle", -1), main.rotateDegree);
    EXPECT_FLOAT_EQ(model.material().getFloat("_TailRotorAngle", -1), tail.rotateDegree);

    throttle().setValue(0);
    // Time to come down, since leaving is allowed only near the ground.
    seconds(5);
    ASSERT_TRUE(game.click("VehicleHud/HelicopterCanvas/ExitHelicopterButton"));
    game.step(2);
    EXPECT_FALSE(main.enabled());
    EXPECT_FALSE(flight().enabled());
    EXPECT_FLOAT_EQ(main.RotarSpeed(), 0);
    EXPECT_TRUE(body().useGravity());
}

TEST_F(Flight, CTogglesBetweenTheOutsideAndTheCockpitCamera) {
    board();
    // Looks the main camera up afresh on each call, because switching views changes which one it
    // is.
    auto seen = [&] { return &Camera::main(game.world())->gameObject(); };
    EXPECT_EQ(seen(), &scene.object("HelicopterCamera"));
    auto* cockpit = gc->HelicopterCanvas->getComponent<GameCanvas>()->CockpitUI.get();
    EXPECT_TRUE(cockpit->gameObject().activeSelf()) << "the height box outside";
    input().setKey(Key::C, true);
    game.step(1);
    // Released after one frame, so a single press is one toggle; a second would bring the outside
    // view back.
    input().setKey(Key::C, false);
    game.step(2);
    EXPECT_EQ(seen(), &scene.object("Helicopter/CockpitCamera"));
    EXPECT_FALSE(cockpit->gameObject().activeSelf()) << "put away in the cockpit";
    ASSERT_TRUE(game.click("VehicleHud/HelicopterCanvas/CameraButton"));
    game.step(1);
    EXPECT_EQ(seen(), &scene.object("HelicopterCamera"));
    EXPECT_TRUE(cockpit->gameObject().activeSelf());
}

TEST_F(Flight, TheHudShowsHeightFuelAndHealth) {
    board();
    throttle().setValue(100);
    seconds(12);
    // std::stoi stops at the first character that is not a digit, so the unit after the number
    // does no harm.
    const int shown = std::stoi(game.label("VehicleHud/HelicopterCanvas/CockpitUI/Height"));
    EXPECT_NEAR(shown, heli().getComponent<HelicopterStats>()->HelicopterHeightRayInt, 0);
    EXPECT_GT(shown, 30);
    // nearbyint rounds halves to even in the default mode, so 92.5 must read "92%".
    EXPECT_EQ(game.label("VehicleHud/HelicopterCanvas/GasolineUI/FuelLeft"),
              std::to_string(static_cast<int>(std::nearbyint(tank().CurrentFuel))) + "%");
    EXPECT_EQ(game.label("VehicleHud/HelicopterCanvas/HeliHealthPer"), "100%");
}

}  // namespace
}  // namespace bl::test
