/*
 * Checks a camera that trails a character: where it sits, when it swings round behind, which
 * gestures turn it and how a wall shortens its distance. The fixture builds the ground, an
 * officer, a camera aimed at him and a HUD button, and gives the officer the camera as the
 * reference for his walking direction. Each test steps once so the camera takes its place, then
 * changes the orbit, the input or the surroundings and compares yaw, pitch or distance after
 * running on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/character/character_builder.h"
#include "packages/character/character_controller.h"
#include "packages/character/third_person_camera.h"
#include "tests/support/headless_game.h"

namespace bl::character {
namespace {

using test::HeadlessGame;

class ThirdPersonCameraTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    CharacterController* officer = nullptr;
    ThirdPersonCamera* cam = nullptr;

    void SetUp() override {
        GameObject& ground = game.world().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({200, 1, 200});
        GameObject& o = game.world().createObject("Officer");
        // Turned away from zero so that a camera ignoring its target's heading would show: its
        // first yaw must be 30, not 0.
        o.transform().setRotation(Quaternion::euler(0, 30, 0));
        assembleCharacter(o, {.drawn = false});
        officer = o.getComponent<CharacterController>();
        // Keeps the input meant for the camera from also walking the officer; tests move him with
        // setMove.
        officer->acceptInput = false;
        GameObject& c = game.world().createObject("TpsCam");
        cam = &c.addComponent<ThirdPersonCamera>();
        cam->target = &o;
        officer->cameraRig = &c;
        // A button in the top-left corner of the screen.
        GameObject& canvas = game.world().createObject("Hud");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
        GameObject& button = game.world().createObject("Jump", &canvas.transform());
        // Covers 200 by 200 from the corner, so (120, 120) and (130, 130) lie on the button and
        // (900, 400) does not.
        button.addComponent<RectTransform>().place({0, 0}, {0, 0}, {200, 200});
        button.addComponent<Image>();
    }

    Vector3 camPos() { return cam->transform().position(); }
    // The point the camera looks at, and the one its distance is measured from in the tests below.
    Vector3 head() { return officer->transform().position() + Vector3::up() * cam->focusHeight; }
    // A finger (or the left button) pressed at `at`, dragged by `dx` look units over a frame.
    void drag(Vector2 at, float dx) {
        // Press, move and release each get their own step, so the press is seen where it began
        // before anything moves. With dx = 4 the pointer goes 40 units, from 120 to 160, and stays
        // on the button. The last step leaves no button held for the next drag.
        Input& in = game.engine().input();
        in.setMousePosition(at);
        in.setMouseButton(0, true);
        game.step();
        in.setMousePosition(at + Vector2{dx * 10, 0});
        in.addMouseDelta({dx, 0});
        game.step();
        in.setMouseButton(0, false);
        game.step();
    }
};

TEST_F(ThirdPersonCameraTest, SitsBehindAndAboveLookingAtTheHead) {
    game.step();
    const Vector3 back = officer->transform().forward() * -cam->distance;
    const Vector3 expected = officer->transform().position() + back + Vector3::up() * cam->height;
    EXPECT_LT(Vector3::distance(camPos(), expected), 0.01f);
    const Vector3 toHead = (head() - camPos()).normalized();
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(Vector3::dot(cam->transform().forward(), toHead), 0.9999f);
    EXPECT_NEAR(cam->yaw(), 30, 0.01f);
}

TEST_F(ThirdPersonCameraTest, FollowsAWalkingTargetAndSwingsBehindIt) {
    game.step();
    officer->cameraRig = {};  // walks toward +z whatever the camera does
    // Adds to the starting yaw in degrees: 30 + 20 = 50.
    cam->orbit(20, 0);
    officer->setMove({0, 1});
    game.runFor(1);
    // Still held where the player put it (the orbit was under two seconds ago) ...
    EXPECT_NEAR(cam->yaw(), 50, 0.01f);
    const float gap = Vector3::distance(camPos(), head());
    // The distance behind and the height above the head are the two legs of a right triangle. The
    // tolerance of 0.3 leaves room for lag behind a moving target.
    EXPECT_NEAR(gap, std::hypot(cam->distance, cam->height - cam->focusHeight), 0.3f);
    // ... then it comes round behind the officer walking away from it.
    game.runFor(6);
    EXPECT_NEAR(cam->yaw(), 0, 3);
    EXPECT_GT(Vector3::dot((camPos() - head()).normalized(), Vector3::back()), 0.8f);
}

TEST_F(ThirdPersonCameraTest, KeepsItsViewOfATargetWalkingAcrossIt) {
    game.step();
    officer->cameraRig = {};
    // Yaw becomes 100, more than a right angle away from the walk at 0. In the previous test the
    // difference was 50 and the camera did come round.
    cam->orbit(70, 0);  // looking a little back across the way the officer walks (+z)
    officer->setMove({0, 1});
    // Well past the two seconds a manual orbit is held, so the unchanged yaw cannot be put down to
    // that hold.
    game.runFor(5);
    EXPECT_NEAR(cam->yaw(), 100, 0.01f);
}

TEST_F(ThirdPersonCameraTest, ADragOnTheFreeScreenOrbitsButNotOneOnAButton) {
    game.step();
    drag({120, 120}, 4);  // on the button
    EXPECT_NEAR(cam->yaw(), 30, 0.01f);
    drag({900, 400}, 4);
    EXPECT_NEAR(cam->yaw(), 30 + 4 * cam->orbitSensitivity, 0.01f);
    const float afterDrag = cam->yaw();
    // The right button orbits wherever the pointer is.
    Input& in = game.engine().input();
    // This point is on the button, where a left drag was refused.
    in.setMousePosition({130, 130});
    in.setMouseButton(1, true);
    in.addMouseDelta({-8, 4});
    game.step();
    in.setMouseButton(1, false);
    EXPECT_NEAR(cam->yaw(), afterDrag - 8 * cam->orbitSensitivity, 0.01f);
    // isOrbiting is read after one more step so that the camera has seen the release.
    game.step();
    EXPECT_FALSE(cam->isOrbiting());
    // A mouse merely moving over the screen does not.
    in.setMousePosition({600, 300});
    in.addMouseDelta({50, 0});
    game.step();
    EXPECT_NEAR(cam->yaw(), afterDrag - 8 * cam->orbitSensitivity, 0.01f);
}

TEST_F(ThirdPersonCameraTest, ALookStickOrbitsWithNoButtonHeld) {
    game.step();
    Input& in = game.engine().input();
    in.setAxis("Mouse X", 0.6f);
    // An axis keeps its value, unlike a mouse delta, so it turns the camera on each step: 10 * 0.6
    // = 6 look units.
    game.step(10);
    EXPECT_NEAR(cam->yaw(), 30 + 10 * 0.6f * cam->orbitSensitivity, 0.01f);
    in.setAxis("Mouse X", 0);
    game.step(5);
    EXPECT_NEAR(cam->yaw(), 30 + 10 * 0.6f * cam->orbitSensitivity, 0.01f);
}

TEST_F(ThirdPersonCameraTest, PitchStaysWithinItsLimits) {
    game.step();
    // Far beyond either limit, and read without a step: orbit clamps the pitch itself, exactly
    // onto the limit.
    cam->orbit(0, 500);
    EXPECT_EQ(cam->pitch(), cam->maxPitch);
    cam->orbit(0, -900);
    EXPECT_EQ(cam->pitch(), cam->minPitch);
}

TEST_F(ThirdPersonCameraTest, PullsInFrontOfAWallAndEasesBackOut) {
    game.step();
    const float boom = Vector3::distance(camPos(), head());
    // A wall two metres behind the officer's head.
    GameObject& wall = game.world().createObject("Wall");
    const Vector3 behind = officer->transform().forward() * -2;
    // Turned with the officer so it stands square across the line to the camera. Being 0.3 thick,
    // its near face is 2 - 0.15 = 1.85 behind him.
    wall.transform().setPositionAndRotation(officer->transform().position() + behind,
                                            officer->transform().rotation());
    wall.addComponent<BoxCollider>().setSize({10, 8, 0.3f});
    // Two steps must be enough to pull in, as a slower move would leave the wall in view; the way
    // back out is given three seconds.
    game.step(2);
    const float pulled = Vector3::distance(camPos(), head());
    EXPECT_LT(pulled, 2 - 0.15f);
    // Shortened, but not collapsed onto the head.
    EXPECT_GT(pulled, 1.2f);
    game.world().destroy(wall);
    game.runFor(3);
    EXPECT_NEAR(Vector3::distance(camPos(), head()), boom, 0.05f);
}

}  // namespace
}  // namespace bl::character
