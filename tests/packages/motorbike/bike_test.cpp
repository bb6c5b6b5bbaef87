/*
 * Drives a motorbike through a headless game and checks how it parks, accelerates, brakes, leans
 * and boosts, and what its HUD and follow camera make of it. The fixture lays a ground slab, and
 * each test builds its own bike on it, sets axes or buttons on the shared input and steps the game
 * before reading the controller back. Time moves on only when the game is stepped, so settling and
 * reaching a speed cost game seconds that come before the measuring. Controller speeds are signed
 * km/h, and body velocities need a factor of 3.6 to compare with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "packages/motorbike/bike_builder.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"
#include "packages/motorbike/bike_hud_hooks.h"
#include "packages/motorbike/bike_wheel.h"
#include "tests/support/headless_game.h"

namespace bl::motorbike {
namespace {

using test::HeadlessGame;

class BikeTest : public ::testing::Test {
  protected:
    HeadlessGame game;

    void SetUp() override {
        GameObject& ground = game.world().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        // The box is 1 high and centred at -0.5, which puts its top at height 0. It reaches 1500 m
        // each way from the origin: the longest run, about 30 seconds at no more than 162 km/h (45
        // m/s), covers under 1400 m and stays on it.
        ground.addComponent<BoxCollider>().setSize({3000, 1, 3000});
    }
    // The world owns the bike, so the reference is good for as long as the fixture's game keeps
    // the object. The bike starts 0.05 above the ground and still has to drop onto its wheels.
    BikeController& bike(bool ridden = true, bool drawn = false) {
        GameObject& o = game.world().createObject("PoliceBike");
        o.transform().setPosition({0, 0.05f, 0});
        buildBike(o, {.drawn = drawn});
        auto& c = *o.getComponent<BikeController>();
        c.activeControl = ridden;
        return c;
    }
    Input& input() { return game.engine().input(); }
    // The axes keep these values over later steps until the next call. Leaving out the second
    // argument centres the steering again.
    void ride(float vertical, float horizontal = 0) {
        input().setAxis("Vertical", vertical);
        input().setAxis("Horizontal", horizontal);
    }
    void seconds(double s) { game.runFor(s); }
    // Full throttle until `kmh`, then the throttle shut.
    void reach(BikeController& c, float kmh) {
        ride(1);
        // The limit is on the game's clock since it started, not since this call. It ends the loop
        // for a bike that can't reach the speed, and the test's own expectations then fail instead
        // of the run hanging.
        while (c.speed() < kmh && game.engine().time().time() < 60)
            game.step();
        ride(0);
    }
    // A ridden bike settled on its wheels and brought up to `kmh`.
    BikeController& ridingAt(float kmh, bool drawn = false) {
        BikeController& c = bike(true, drawn);
        // Half a second lets the bike come down on its wheels before the throttle opens.
        seconds(0.5);
        reach(c, kmh);
        return c;
    }
    // Yaw in degrees. It jumps where the circle closes, so a difference of two headings has to be
    // wrapped before use.
    static float heading(const BikeController& c) { return c.transform().eulerAngles().y; }
};

TEST_F(BikeTest, ParkedItLeansOnItsStandWithTheBrakesOn) {
    BikeController& c = bike(false);
    ride(1, 1);  // a parked bike ignores the rider's keys
    seconds(3);
    EXPECT_EQ(c.wheels().size(), 2u);
    for (const BikeWheel* w : c.wheels())
        EXPECT_TRUE(w->isGrounded());
    EXPECT_NEAR(c.lean(), c.standLean, 1);
    EXPECT_NEAR(c.speed(), 0, 0.3f);
    EXPECT_EQ(c.throttleInput(), 0);
    // Taken after three seconds of settling, so the drop and the tilt onto the stand don't count
    // as drift.
    const Vector3 parked = c.transform().position();
    seconds(5);
    EXPECT_LT(Vector3::distance(c.transform().position(), parked), 0.02f);
    // A disabled controller leaves it standing as it is.
    c.setEnabled(false);
    seconds(3);
    EXPECT_NEAR(c.lean(), c.standLean, 1);
    // Measured from the same spot as before, so both waits together, eight seconds, share the one
    // allowance of 0.02.
    EXPECT_LT(Vector3::distance(c.transform().position(), parked), 0.02f);
}

TEST_F(BikeTest, RiddenItStandsUprightAtRest) {
    BikeController& c = bike();
    seconds(3);
    EXPECT_NEAR(c.lean(), 0, 0.5f);
    EXPECT_NEAR(c.speed(), 0, 0.3f);
    EXPECT_TRUE(c.isGrounded());
}

TEST_F(BikeTest, AcceleratesIntoItsSpeedBandAndTopsOutNear160) {
    BikeController& c = bike();
    seconds(0.5);
    ride(1);
    seconds(5);
    // About 6 seconds to 100 km/h.
    EXPECT_GT(c.speed(), 75);
    // At that rate five seconds of throttle give about 83 km/h, inside the band of 75 to 110.
    EXPECT_LT(c.speed(), 110);
    seconds(25);
    EXPECT_GT(c.speed(), 145);
    EXPECT_LT(c.speed(), 162);
    // Straight and upright all the way.
    EXPECT_LT(std::fabs(c.transform().position().x), 1.0f);
    EXPECT_NEAR(c.lean(), 0, 2);
    // The height of the turned up vector is the cosine of the tilt; 0.99 allows about 8 degrees.
    EXPECT_GT((c.transform().rotation() * Vector3::up()).y, 0.99f);
}

TEST_F(BikeTest, BrakesToAStopAndReversesSlowly) {
    BikeController& c = ridingAt(90);
    ride(-1);
    // Read after the brake is set but before a step has run, so the loss measured below is one
    // full second of braking.
    const float before = c.speed();
    seconds(1);
    // About 10 m/s^2: 36 km/h a second.
    EXPECT_NEAR(before - c.speed(), 36, 8);
    while (c.speed() > 0.5f && game.engine().time().time() < 30)
        game.step();
    // Tells a real stop from the loop above running out of time.
    EXPECT_LT(game.engine().time().time(), 30);
    // Holding the brake at a standstill backs it up, slowly.
    seconds(4);
    // Backward motion reads as a negative speed, while maxReverseSpeed is a positive size and is
    // negated for the lower bound.
    EXPECT_LT(c.speed(), -5);
    EXPECT_GE(c.speed(), -c.maxReverseSpeed - 1);
    EXPECT_NEAR(c.lean(), 0, 2);
}

// One direction of turn. Heading change and lean are multiplied by leanSign, so the same positive
// bounds serve for right and left.
struct TurnCase {
    const char* name;
    float steer;
    float leanSign;  // +1 right
};

// BikeTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class Turns : public BikeTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turns, LeansIntoTheTurnAndStaysUp) {
    BikeController& c = ridingAt(50, true);
    // A scene may draw a wheel of its own; it leans with the bike.
    BikeWheel& front = *c.wheels().front();
    // The checks on the wheel model below rest on the first wheel in the list being the front one.
    ASSERT_TRUE(front.isFront());
    front.wheelModel = &game.world().createObject("Tyre", &front.transform());
    ride(0.3f, GetParam().steer);
    const float before = heading(c);
    seconds(2);
    // A left turn from 0 to 320 degrees gives a raw difference of 320, which must become -40 for
    // the sign check to work.
    const float turned = mathf::wrapAngle(heading(c) - before);
    EXPECT_GT(turned * GetParam().leanSign, 30);
    EXPECT_GT(c.lean() * GetParam().leanSign, 15);
    EXPECT_LT(std::fabs(c.lean()), c.maxLeanAngle + 1);
    EXPECT_GT(c.speed(), 35);
    // The drawn bike and its wheels lean; the simulated body stays level on its wheels.
    const float sign = GetParam().leanSign;
    const Vector3 right = c.transform().right();
    // The pivot's up vector measured along the body's right is the sine of the lean: 0.25 is about
    // 14.5 degrees, in step with the 15 asked of lean() above.
    EXPECT_GT(Vector3::dot(c.leanPivot->transform().up(), right) * sign, 0.25f);
    const Transform* drawn = c.leanPivot->transform().find("Body");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->gameObject().getComponent<MeshRenderer>()->model, "motorbike");
    // A leaning wheel has its centre to the side of the point where it touches the ground, towards
    // the inside of the turn. An upright one would give about 0 here.
    EXPECT_GT(
        Vector3::dot(front.wheelModel->transform().position() - front.state().contactPoint, right) *
            sign,
        0.05f);
    // This is the simulated body, not the pivot: 0.999 leaves it less than 3 degrees of tilt while
    // the drawn bike leans over 14.
    EXPECT_GT((c.transform().rotation() * Vector3::up()).y, 0.999f);
    // Straightened out, it comes upright again.
    ride(0.3f, 0);
    seconds(2);
    EXPECT_NEAR(c.lean(), 0, 3);
    EXPECT_TRUE(c.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(BikeTest, Turns,
                         ::testing::Values(TurnCase{"Right", 1, 1}, TurnCase{"Left", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BikeTest, AFastSweeperStaysOnItsWheels) {
    BikeController& c = ridingAt(140);
    ride(1, 1);
    seconds(4);
    // Full steering may cost speed even at full throttle, but no more than about 30 of the 140
    // km/h.
    EXPECT_GT(c.speed(), 110);
    EXPECT_GT(c.lean(), 10);
    EXPECT_LT(c.lean(), c.maxLeanAngle + 1);
    EXPECT_TRUE(c.isGrounded());
}

TEST_F(BikeTest, ABoostMultipliesTheSpeedAndFallsBackToTheSpeedAtThePress) {
    BikeController& c = ridingAt(9);
    const float atPress = c.speed();
    ASSERT_NEAR(atPress, 9, 0.5f);
    // As the nitro does: full throttle and a speed boost, for four seconds.
    c.forwardAcceleration = true;
    c.multiplySpeed(1.8f, 4);
    // No step has run since the call, so the boost must change the speed at once: from about 9 to
    // about 16.2 km/h.
    EXPECT_NEAR(c.speed(), atPress * 1.8f, 0.05f);
    EXPECT_TRUE(c.isBoosting());
    const double start = game.engine().time().time();
    while (c.isBoosting() && game.engine().time().time() < start + 10)
        game.step();
    // The boost ends on a step, so its length may miss the four seconds by a little.
    EXPECT_NEAR(game.engine().time().time() - start, 4, 0.02);
    // The throttle was forced open throughout, yet the speed must drop to the value at the press,
    // not to what the engine would have reached.
    EXPECT_NEAR(c.speed(), atPress, 0.05f);
    c.forwardAcceleration = false;
}

TEST_F(BikeTest, ABoostDuringABoostKeepsTheFirstStartingSpeed) {
    BikeController& c = ridingAt(30);
    const float atPress = c.speed();
    c.multiplySpeed(1.5f, 4);
    seconds(2);
    // The bike is now well above its 30 km/h, and that higher speed must not become the one to
    // return to. Three seconds on, five have passed since the first press, more than the first
    // boost's four, so a boost still running comes from this call.
    c.multiplySpeed(1.2f, 4);
    seconds(3);
    EXPECT_TRUE(c.isBoosting());  // the second boost restarted the wait
    while (c.isBoosting())
        game.step();
    EXPECT_NEAR(c.speed(), atPress, 0.05f);
}

TEST_F(BikeTest, TheSpeedComesBackAlongTheWayItNowMoves) {
    BikeController& c = ridingAt(40);
    const float atPress = c.speed();
    c.multiplySpeed(1.3f, 3);
    ride(0.2f, 1);  // a turn during the boost
    while (c.isBoosting())
        game.step();
    // The velocity vector is read from the body here so that size and direction can be checked
    // apart.
    const Vector3 v = c.body()->velocity();
    EXPECT_NEAR(v.magnitude() * 3.6f, atPress, 0.1f);
    // 0.95 allows about 18 degrees between travel and nose. Bringing back the velocity vector from
    // before the turn would leave the bike sliding sideways.
    EXPECT_GT(Vector3::dot(v.normalized(), c.transform().forward()), 0.95f);
}

TEST_F(BikeTest, WithoutControlItIgnoresInputAndTheNitro) {
    BikeController& c = bike(false);
    // The flag stays set through the parked part. It has no effect there and takes hold once
    // activeControl is true, although the throttle axis is then 0.
    c.forwardAcceleration = true;
    ride(1, 1);
    seconds(2);
    EXPECT_NEAR(c.speed(), 0, 0.3f);
    c.activeControl = true;
    ride(0);
    seconds(2);
    EXPECT_GT(c.speed(), 30);  // the nitro's full throttle with no key held
    EXPECT_EQ(c.throttleInput(), 1);
}

TEST_F(BikeTest, TheTouchPedalsAndArrowsRideItToo) {
    BikeController& c = bike();
    seconds(0.5);
    input().setButton("Throttle", true);
    seconds(3);
    EXPECT_GT(c.speed(), 30);
    input().setButton("SteerRight", true);
    seconds(1);
    EXPECT_GT(c.lean(), 5);
    // Steering and throttle are let go first, so the brake works alone in the second measured
    // below.
    input().setButton("SteerRight", false);
    input().setButton("Throttle", false);
    input().setButton("Brake", true);
    const float before = c.speed();
    seconds(1);
    EXPECT_EQ(c.brakeInput(), 1);
    EXPECT_LT(c.speed(), before - 25);
}

// Counts what the HUD's hooks heard.
class RecordingHooks : public BikeHudHooks {
  public:
    int updates = 0, jumps = 0, resets = 0;
    int lastSpeed = 0;
    void updated(BikeCameraHud& hud) override {
        ++updates;
        // Copied during the call, so it shows whether the HUD has set this frame's speed before it
        // tells its hooks. A call made too early would hear the previous frame's value.
        lastSpeed = hud.BikeSpeed;
    }
    void jumpPressed(BikeCameraHud&) override { ++jumps; }
    void resetPressed(BikeCameraHud&) override { ++resets; }
};

TEST_F(BikeTest, TheHudCarriesTheSpeedWithTheFractionCutOff) {
    BikeController& c = bike();
    GameObject& hudObject = game.world().createObject("BikeCanvas");
    auto& hud = hudObject.addComponent<BikeCameraHud>();
    GameObject& label = game.world().createObject("Speed", &hudObject.transform());
    hud.speedText = &label.addComponent<Text>();
    auto hooks = std::make_shared<RecordingHooks>();
    // The test keeps its own share of the hooks so that it can read the counts afterwards.
    hud.hooks = hooks;
    game.step();
    EXPECT_EQ(hud.BikeSpeed, 0);  // no bike yet
    EXPECT_EQ(hud.currentFuel, 100);
    hud.bike = &c;
    ride(1);
    for (int i = 0; i < 240; ++i) {
        game.step();
        // Truncation goes towards zero: 27.9 reads 27 and -5.4 reads -5. Comparing after each step
        // also requires the HUD to read the speed after the bike has updated in that frame, or it
        // would lag by one.
        ASSERT_EQ(hud.BikeSpeed, static_cast<int>(std::trunc(c.speed()))) << "frame " << i;
        ASSERT_EQ(hooks->lastSpeed, hud.BikeSpeed);
    }
    EXPECT_GT(hud.BikeSpeed, 20);
    EXPECT_EQ(hud.speedText->text, std::to_string(hud.BikeSpeed));
    // Reversing reads negative, and the speedometer shows it without a sign.
    ride(-1);
    while (c.speed() > -5)
        game.step();
    EXPECT_LT(hud.BikeSpeed, 0);
    EXPECT_EQ(hud.speedText->text, std::to_string(-hud.BikeSpeed));
    // The loop gave 240 updates; the step without a bike and the frames spent braking and
    // reversing come on top.
    EXPECT_GT(hooks->updates, 240);
    hud.jump();
    hud.resetBike();
    hud.resetBike();
    EXPECT_EQ(hooks->jumps, 1);
    EXPECT_EQ(hooks->resets, 2);
}

TEST_F(BikeTest, TheFollowCameraSitsBehindAndLeansWithTheBike) {
    BikeController& c = bike();
    GameObject& rig = game.world().createObject("BikeFollowCamera");
    auto& cam = rig.addComponent<BikeFollowCamera>();
    cam.target = &c.gameObject();
    cam.rider = c.riderBone;
    seconds(0.5);
    reach(c, 40);
    ride(0.3f);
    seconds(1);
    EXPECT_EQ(cam.following(), &c);
    const Vector3 bikeAt = c.transform().position();
    const Vector3 at = rig.transform().position();
    // The bike has not been steered yet and runs along +z, so the distance behind it shows as a
    // plain difference in z.
    EXPECT_NEAR(bikeAt.z - at.z, cam.distance, 1.0f);
    EXPECT_NEAR(at.y - bikeAt.y, cam.height, 0.3f);
    EXPECT_LT((rig.transform().forward()).y, 0);  // looking down at the rider
    ride(0.3f, 1);
    seconds(1.5);
    ASSERT_GT(c.lean(), 15);
    // Rolled the bike's way: the view's right side dips as the bike leans right.
    const Vector3 right = rig.transform().right();
    // The height of the right vector is minus the sine of the roll. At a lean of 20 degrees it
    // must stay above -0.34, the full lean, and reach at least half the sine of the share set by
    // leanFollow, which leaves room for a camera still catching up.
    EXPECT_LT(right.y, -std::sin(c.lean() * cam.leanFollow * mathf::deg2Rad) * 0.5f);
    EXPECT_GT(right.y, -std::sin(c.lean() * mathf::deg2Rad));
}

}  // namespace
}  // namespace bl::motorbike
