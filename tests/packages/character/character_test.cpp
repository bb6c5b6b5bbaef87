/*
 * Drives an assembled character through simulated time and checks how it stands, walks, jumps,
 * climbs and informs its animator. The fixture lays a ground box with its top at y = 0, so a
 * character's y reads directly as its height above the ground. A test spawns the character, feeds
 * it through the engine's input or through setMove, setRun and jump, runs the game and then reads
 * position and speed. Two parameterised suites repeat one body over camera directions and step
 * heights.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"
#include "packages/character/character_builder.h"
#include "packages/character/character_controller.h"
#include "tests/support/headless_game.h"

namespace bl::character {
namespace {

using test::HeadlessGame;

class CharacterTest : public ::testing::Test {
  protected:
    HeadlessGame game;

    void SetUp() override { box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    // `size` is the full extent, not the half: a height of 1 centred at -0.5 puts the ground's top
    // at 0.
    GameObject& box(const char* name, Vector3 centre, Vector3 size) {
        GameObject& o = game.world().createObject(name);
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // `at` is where the feet go, which is why a character at rest on the ground is expected at y =
    // 0.
    CharacterController& officer(Vector3 at = {}) {
        GameObject& o = game.world().createObject("Officer");
        o.transform().setPosition(at);
        assembleCharacter(o, {.drawn = false});
        return *o.getComponent<CharacterController>();
    }
    // The camera also looks 20 degrees down. The expected directions are level and at full speed,
    // so that pitch must not leak into the walk.
    GameObject& cameraFacing(float yaw) {
        GameObject& c = game.world().createObject("Camera");
        c.transform().setRotation(Quaternion::euler(20, yaw, 0));
        return c;
    }
    Vector3 velocity(const CharacterController& c) {
        return c.getComponent<Rigidbody>()->velocity();
    }
    Vector3 at(const CharacterController& c) { return c.transform().position(); }
    void seconds(double s) { game.runFor(s); }
};

TEST_F(CharacterTest, StandsOnTheGroundAtRest) {
    // Starts half a metre up, so it has to come down and settle before the checks.
    CharacterController& c = officer({0, 0.5f, 0});
    seconds(1.5);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(at(c).y, 0, 0.02f);
    EXPECT_NEAR(c.speed(), 0, 0.01f);
    EXPECT_FALSE(c.getComponent<Rigidbody>()->useGravity());  // the floating capsule holds itself
}

struct MoveCase {
    const char* name;
    float cameraYaw;  // degrees
    Vector2 stick;
    bool run;
    // Unit length with y = 0, since it is compared with velocity divided by speed.
    Vector3 direction;  // expected world direction of travel
};

class Moves : public CharacterTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, TravelsAtItsSpeedRelativeToTheCamera) {
    const MoveCase& p = GetParam();
    CharacterController& c = officer();
    c.cameraRig = &cameraFacing(p.cameraYaw);
    seconds(0.5);
    Input& in = game.engine().input();
    in.setAxis("Horizontal", p.stick.x);
    in.setAxis("Vertical", p.stick.y);
    in.setKey(Key::LeftShift, p.run);
    seconds(1.5);
    // Taken from the controller, so tuning the speeds does not break the test.
    const float wanted = p.run ? c.runSpeed : c.walkSpeed;
    EXPECT_NEAR(c.speed(), wanted, 0.05f);
    EXPECT_EQ(c.running(), p.run);
    const Vector3 v = velocity(c);
    // Dividing by the wanted speed leaves a direction. Stick (1, 1) has length 1.414, and each
    // part must come out as 0.7071 rather than 1, so a diagonal is no faster.
    EXPECT_NEAR(v.x / wanted, p.direction.x, 0.02f);
    EXPECT_NEAR(v.z / wanted, p.direction.z, 0.02f);
    // It has turned to face the way it walks.
    const Vector3 f = c.transform().forward();
    EXPECT_NEAR(f.x, p.direction.x, 0.02f);
    EXPECT_NEAR(f.z, p.direction.z, 0.02f);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(at(c).y, 0, 0.03f);
    // Let go: it stops.
    in.setAxis("Horizontal", 0);
    in.setAxis("Vertical", 0);
    seconds(0.5);
    EXPECT_NEAR(c.speed(), 0, 0.01f);
}

// A camera at yaw 90 looks along +x and has -z on its right, so pushing right gives (0, 0, -1). At
// yaw 180 it looks along -z, so pulling the stick back walks toward +z.
INSTANTIATE_TEST_SUITE_P(
    CharacterTest, Moves,
    ::testing::Values(MoveCase{"WalkAway", 0, {0, 1}, false, {0, 0, 1}},
                      MoveCase{"RunAway", 0, {0, 1}, true, {0, 0, 1}},
                      MoveCase{"WalkAwayFromATurnedCamera", 90, {0, 1}, false, {1, 0, 0}},
                      MoveCase{"RunRightOfATurnedCamera", 90, {1, 0}, true, {0, 0, -1}},
                      MoveCase{"WalkTowardTheCamera", 180, {0, -1}, false, {0, 0, 1}},
                      MoveCase{"DiagonalIsNotFaster", 0, {1, 1}, false, {0.7071f, 0, 0.7071f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, JumpsAndLands) {
    CharacterController& c = officer();
    seconds(0.5);
    // Held for a single step, so what follows is one press and not a key kept down.
    game.engine().input().setKey(Key::Space, true);
    game.step();
    game.engine().input().setKey(Key::Space, false);
    float peak = 0;
    int airborne = 0;
    // Sixty steps make a second, so this watches two seconds, about twice the length of the jump.
    // Counting airborne steps and dividing by 60 gives the air time.
    for (int i = 0; i < 120; ++i) {
        game.step();
        peak = std::max(peak, at(c).y);
        airborne += c.isGrounded() ? 0 : 1;
    }
    // 5 m/s up under 9.81 m/s^2: about 1.27 m and 1 s in the air.
    EXPECT_NEAR(peak, 1.27f, 0.1f);
    EXPECT_NEAR(airborne / 60.0f, 1.0f, 0.1f);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(at(c).y, 0, 0.03f);
}

TEST_F(CharacterTest, AJumpPressedInTheAirJustBeforeLandingJumpsAgain) {
    CharacterController& c = officer();
    seconds(0.5);
    c.jump();
    seconds(0.3);
    c.jump();  // long before landing: forgotten
    // The flight lasts about 1 s and this ends 1.1 s after take-off. Had the early press been
    // kept, the character would be in its second jump by now.
    seconds(0.8);
    ASSERT_TRUE(c.isGrounded());
    seconds(0.3);
    EXPECT_NEAR(at(c).y, 0, 0.03f);
    // Falling onto the ground with a press just before the feet touch it.
    c.jump();
    // Gives the jump time to leave the ground; otherwise the loop below could end at once on the
    // ground it started from.
    seconds(0.1);
    while (!c.isGrounded())
        game.step();
    c.jump();
    // Half a second is close to the top of a jump: 5 * 0.5 - 9.81 * 0.25 / 2 is about 1.27 m.
    game.step(30);
    EXPECT_GT(at(c).y, 0.5f);
}

TEST_F(CharacterTest, AWallStopsItAndItSlidesAlong) {
    box("Wall", {0, 1.5f, 3}, {20, 3, 0.4f});
    CharacterController& c = officer();
    c.acceptInput = false;
    // No camera rig is set here, so stick (0, 1) means world +z, straight at the wall.
    c.setMove({0, 1});
    c.setRun(true);
    seconds(3);
    // The wall's near face is at 3 - 0.2 = 2.8, and the character's centre must stay at least 0.29
    // short of it, below 2.51.
    EXPECT_LT(at(c).z, 3 - 0.2f - 0.29f);
    EXPECT_GT(at(c).z, 2);
    EXPECT_NEAR(at(c).x, 0, 0.05f);
    // Pressed diagonally into the wall it slides along it.
    c.setMove({1, 1});
    const float x = at(c).x;
    seconds(1);
    // The push into the wall is lost but the sideways share of the diagonal has to survive it.
    EXPECT_GT(at(c).x, x + 2.5f);
    EXPECT_LT(at(c).z, 3 - 0.2f - 0.29f);
}

TEST_F(CharacterTest, DoesNotTunnelThroughAThinWallAtRunSpeed) {
    box("Fence", {0, 1, 4}, {20, 2, 0.05f});
    CharacterController& c = officer();
    // At 9 m/s a step of 1/60 s covers 0.15 m, three times the fence's thickness, so testing just
    // the end position of each step could miss it.
    c.runSpeed = 9;
    c.acceptInput = false;
    c.setMove({0, 1});
    c.setRun(true);
    seconds(3);
    EXPECT_LT(at(c).z, 4);
}

struct StepCase {
    const char* name;
    float stepHeight;  // metres
    bool climbs;
};

class Steps : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, WalksOntoKerbsButNotWalls) {
    const float h = GetParam().stepHeight;
    // Half its height as centre rests the kerb on the ground with its top at h. It spans z = 2 to
    // 8, so a blocked walker stays below 2.
    box("Kerb", {0, h * 0.5f, 5}, {20, h, 6});
    CharacterController& c = officer();
    c.acceptInput = false;
    c.setMove({0, 1});
    seconds(3);
    if (GetParam().climbs) {
        EXPECT_GT(at(c).z, 3.5f);
        EXPECT_NEAR(at(c).y, h, 0.03f);
        EXPECT_TRUE(c.isGrounded());
    } else {
        EXPECT_LT(at(c).z, 2);
        EXPECT_NEAR(at(c).y, 0, 0.03f);
    }
}

// The greatest step it climbs lies between 0.3 and 0.6 m.
INSTANTIATE_TEST_SUITE_P(CharacterTest, Steps,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true},
                                           StepCase{"Stair", 0.3f, true},
                                           StepCase{"Ledge", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, WalksOffALedgeAndFalls) {
    box("Roof", {0, 1.5f, 0}, {4, 3, 4});
    CharacterController& c = officer({0, 3.05f, 0});
    seconds(0.5);
    ASSERT_TRUE(c.isGrounded());
    c.acceptInput = false;
    c.setMove({0, 1});
    // The time limit ends the loop if the character never leaves the roof, so a failure shows up
    // in the checks below instead of hanging.
    while (c.isGrounded() && game.engine().time().time() < 5)
        game.step();
    // Off just past the edge, not while the ring of rays still finds the roof.
    EXPECT_GT(at(c).z, 2);
    EXPECT_LT(at(c).z, 2.6f);
    // A 3 m drop takes about 0.8 s, so this leaves time to settle.
    seconds(1.5);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_NEAR(at(c).y, 0, 0.03f);
}

TEST_F(CharacterTest, IgnoresTheKeyboardWithoutInputAndTellsItsAnimator) {
    CharacterController& c = officer();
    auto& animator = c.gameObject().addComponent<Animator>();
    c.acceptInput = false;
    game.engine().input().setAxis("Vertical", 1);
    game.engine().input().setButton("Jump", true);
    seconds(1);
    EXPECT_NEAR(c.speed(), 0, 0.01f);
    EXPECT_TRUE(c.isGrounded());
    EXPECT_TRUE(animator.getBool("Grounded"));
    c.acceptInput = true;
    seconds(1);
    EXPECT_NEAR(animator.getFloat("Speed"), c.walkSpeed, 0.05f);
    // The button has been held since before input was accepted, so it is let go for one step to
    // make the next press a new one.
    game.engine().input().setButton("Jump", false);
    game.step();
    game.engine().input().setButton("Jump", true);
    game.step(3);
    EXPECT_TRUE(animator.hasTrigger("Jump"));
    EXPECT_FALSE(animator.getBool("Grounded"));
}

TEST_F(CharacterTest, WithoutABodyItSaysSoOnce) {
    GameObject& o = game.world().createObject("Ghost");
    o.addComponent<CharacterController>();
    // About twelve steps pass, so a message repeated on each step would be counted more than once.
    seconds(0.2);
    EXPECT_EQ(game.loggedCount("has no Rigidbody"), 1u);
}

}  // namespace
}  // namespace bl::character
