/*
 * Presses on-screen sticks and buttons with a simulated finger and checks what reaches the
 * engine's input. The fixture builds a canvas with one stick and one jump button, and touch moves
 * the mouse, sets its button and runs one step. The stick's axes can be read right after that
 * step, while a button's press or release shows one frame later. Letting go, hiding or locking a
 * widget must leave nothing held.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "packages/touchinput/touch_button.h"
#include "packages/touchinput/touch_stick.h"
#include "tests/support/headless_game.h"

namespace bl::touchinput {
namespace {

using test::HeadlessGame;

class TouchInputTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    GameObject* hud = nullptr;
    TouchStick* stick = nullptr;
    TouchButton* jump = nullptr;

    void SetUp() override {
        hud = &game.world().createObject("Hud");
        hud->addComponent<Canvas>();
        hud->addComponent<RectTransform>();
        // A 200-unit stick at the left thumb, centred on (180, 540), with its knob.
        GameObject& s = widget("Stick", {80, 440}, {200, 200});
        stick = &s.addComponent<TouchStick>();
        GameObject& knob = game.world().createObject("Knob", &s.transform());
        // Anchored to the middle of the stick, so the knob's position is its offset from the
        // centre and (0, 0) is its rest.
        knob.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {80, 80});
        stick->knob = &knob;
        // From (1080, 520) with a size of 120 the centre is (1140, 580), the point the button
        // tests touch.
        jump = &widget("JumpBtn", {1080, 520}, {120, 120}).addComponent<TouchButton>();
        jump->button = "Jump";
    }
    // Positions are measured from the canvas's top left corner, with y growing downwards.
    GameObject& widget(const char* name, Vector2 topLeft, Vector2 size) {
        GameObject& o = game.world().createObject(name, &hud->transform());
        o.addComponent<RectTransform>().place({0, 0}, topLeft, size);
        o.addComponent<Image>();
        return o;
    }
    Input& input() { return game.engine().input(); }
    // The mouse stands in for a finger.
    void touch(Vector2 at, bool down) {
        // The position is set before the button so that a press lands at the new place. A second
        // call with down still true is a drag.
        input().setMousePosition(at);
        input().setMouseButton(0, down);
        game.step();
    }
    Vector2 knobAt() { return stick->knob->getComponent<RectTransform>()->position; }
};

struct StickCase {
    const char* name;
    Vector2 finger;  // canvas units from the stick's centre, y down
    float horizontal, vertical;
};

class Stick : public TouchInputTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(Stick, FeedsTheAxesWhileHeldAndRestsOnRelease) {
    const StickCase& p = GetParam();
    const Vector2 centre{180, 540};
    // The finger goes down on the stick first and moves afterwards, so it can end up outside the
    // widget, as with 300 units, and still hold it.
    touch(centre, true);
    EXPECT_TRUE(stick->isPressing());
    touch(centre + p.finger, true);
    // The first tenth reads 0 and the rest is stretched over the full range: 55 units are 0.55 of
    // the radius, and (0.55 - 0.1) / 0.9 is 0.5. A finger at (100, -100) is 141 units out and is
    // cut to length 1, which leaves 0.7071 on each axis.
    EXPECT_NEAR(input().getAxis("Horizontal"), p.horizontal, 1e-3f);
    // Canvas y grows downwards while the axis grows upwards, so a finger at y -100 gives +1.
    EXPECT_NEAR(input().getAxis("Vertical"), p.vertical, 1e-3f);
    touch(centre + p.finger, false);
    EXPECT_FALSE(stick->isPressing());
    EXPECT_EQ(input().getAxis("Horizontal"), 0);
    EXPECT_EQ(input().getAxis("Vertical"), 0);
    EXPECT_EQ(knobAt(), (Vector2{0, 0}));
}

// Full deflection at 100 units (half the width); the inner tenth reads 0.
INSTANTIATE_TEST_SUITE_P(
    TouchInputTest, Stick,
    ::testing::Values(StickCase{"Up", {0, -100}, 0, 1}, StickCase{"Down", {0, -100 * -1}, 0, -1},
                      StickCase{"HalfRight", {55, 0}, 0.5f, 0},
                      StickCase{"BeyondTheEdgeIsFull", {0, 300}, 0, -1},
                      StickCase{"DiagonalIsCutToOne", {100, -100}, 0.7071f, 0.7071f},
                      StickCase{"RestingThumb", {6, 6}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchInputTest, TheKnobFollowsTheThumbWithinTheRing) {
    touch({180, 540}, true);
    // The finger is 300 units out, but the knob stops at the ring, 100 from the centre.
    touch({180 + 300, 540}, true);
    EXPECT_EQ(knobAt(), (Vector2{100, 0}));
    touch({180, 540 - 40}, true);
    EXPECT_EQ(knobAt(), (Vector2{0, -40}));
}

TEST_F(TouchInputTest, HidingTheStickMidDragLetsTheAxesGo) {
    touch({180, 540}, true);
    touch({180, 440}, true);
    ASSERT_EQ(input().getAxis("Vertical"), 1);
    // No step follows before the checks, so the stick must clear its axes during this call.
    // Otherwise the vertical axis would stay at 1 with no widget left to reset it.
    stick->gameObject().setActive(false);
    EXPECT_EQ(input().getAxis("Vertical"), 0);
    EXPECT_FALSE(stick->isPressing());
}

TEST_F(TouchInputTest, AStickFeedsTheAxesItNames) {
    stick->horizontalAxis = "SteerX";
    stick->verticalAxis = "Throttle";
    touch({180, 540}, true);
    // Up and right by 100 each gives about 0.71 on both axes, above the 0.6 asked for.
    touch({280, 440}, true);
    EXPECT_GT(input().getAxis("SteerX"), 0.6f);
    EXPECT_GT(input().getAxis("Throttle"), 0.6f);
    EXPECT_EQ(input().getAxis("Horizontal"), 0);
}

TEST_F(TouchInputTest, AButtonHoldsItsInputButtonWhilePressed) {
    touch({1140, 580}, true);
    EXPECT_TRUE(jump->isPressing());
    // Touches reach the widgets after the frame's input is fixed: scripts see the press in
    // the next frame, as they would a key pressed during this one.
    game.step();
    EXPECT_TRUE(input().getButtonDown("Jump"));
    game.step();
    EXPECT_TRUE(input().getButton("Jump"));
    // The down state lasts for one frame, while the held state goes on until the release.
    EXPECT_FALSE(input().getButtonDown("Jump"));
    touch({1140, 580}, false);
    EXPECT_FALSE(jump->isPressing());
    // The release also needs one more step before scripts can see it.
    game.step();
    EXPECT_TRUE(input().getButtonUp("Jump"));
    EXPECT_FALSE(input().getButton("Jump"));
}

TEST_F(TouchInputTest, AQuickTapBetweenFramesStillPressesOnce) {
    GameObject& b = jump->gameObject();
    // Both events come before the next step, so the button is already up when the frame begins.
    // The press must still be reported once, as a down state without a held one.
    game.engine().ui().press(b);
    game.engine().ui().release(b);
    game.step();
    EXPECT_TRUE(input().getButtonDown("Jump"));
    EXPECT_FALSE(input().getButton("Jump"));
}

TEST_F(TouchInputTest, AButtonLetsGoWhenHiddenAndTakesNoPressWhenLocked) {
    touch({1140, 580}, true);
    game.step();
    ASSERT_TRUE(input().getButton("Jump"));
    jump->gameObject().setActive(false);
    game.step();
    EXPECT_FALSE(input().getButton("Jump"));
    // The finger is lifted while the button is hidden, so the touch after it returns is a new
    // press, not the old one carried on.
    touch({1140, 580}, false);
    jump->gameObject().setActive(true);
    // The group sits on the HUD's root, above the button, and so locks it from there.
    hud->addComponent<CanvasGroup>().interactable = false;
    touch({1140, 580}, true);
    game.step();
    EXPECT_FALSE(jump->isPressing());
    EXPECT_FALSE(input().getButton("Jump"));
    // The keyboard still reaches the same button.
    input().setKey(Key::Space, true);
    game.step();
    EXPECT_TRUE(input().getButton("Jump"));
}

}  // namespace
}  // namespace bl::touchinput
