/*
 * Moves keyboard focus around a small test screen and counts which buttons get pressed. The scene
 * is built once per test with a navigator that knows where focus starts and which buttons Escape
 * may press. Tests tap keys through the input system, then compare the name of the focused button
 * and the press counters.
 */
#include <gtest/gtest.h>

#include "content/frontend/menu_widgets.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/focus_navigator.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using game::FocusNavigator;

// A screen of three buttons in a row and one below, a dialogue over them with its own button,
// and a back button.
class Focus : public ::testing::Test {
  protected:
    HeadlessGame game;
    FocusNavigator* nav = nullptr;
    // Slots 0 to 3 are the four named buttons in their order of creation, 4 is Back and 5 is the
    // dialogue's Ok.
    int pressed[6] = {};
    GameObject* dialog = nullptr;

    void SetUp() override {
        game.engine().scenes().registerScene("Screen", 9, [this](World& w) {
            using namespace content;
            GameObject& canvas = ui::canvas(w, "Canvas");
            const char* names[4] = {"Left", "Middle", "Right", "Below"};
            const Vector2 at[4] = {{-300, 0}, {0, 0}, {300, 0}, {0, 200}};
            for (int i = 0; i < 4; ++i) {
                Button& b =
                    ui::button(canvas, names[i], names[i], {{0.5f, 0.5f}, at[i], {200, 100}});
                b.onClick.add([this, i] { ++pressed[i]; });
            }
            Button& back = ui::button(canvas, "Back", "BACK", {{1, 1}, {-20, -20}, {100, 60}});
            back.onClick.add([this] { ++pressed[4]; });
            menu::Dialog d = menu::dialog(canvas, "Dialog", "SURE?", {500, 300});
            Button& ok = ui::button(*d.panel, "Ok", "OK", {{0.5f, 1}, {0, -30}, {200, 70}});
            ok.onClick.add([this] { ++pressed[5]; });
            menu::toggles(*d.close, nullptr, d.root);
            dialog = d.root;
            GameObject& hub = w.createObject("Input");
            nav = &hub.addComponent<FocusNavigator>();
            nav->firstFocus = {w.findIncludingInactive("Canvas/Middle")};
            // The dialogue's close button is listed ahead of Back. With the dialogue left alone,
            // Escape still has to reach Back.
            nav->backTargets = {&d.close->gameObject(), &back.gameObject()};
        });
        game.engine().scenes().activateNow("Screen");
        game.step();
    }
    // Press and release each get a frame of their own, so tapping the same key twice gives two
    // separate presses.
    void tap(Key k) {
        game.engine().input().setKey(k, true);
        game.step();
        game.engine().input().setKey(k, false);
        game.step();
    }
    std::string focused() {
        GameObject* f = game.engine().ui().focused();
        return f ? f->name() : "";
    }
};

TEST_F(Focus, ArrowsMoveTheRingAndEnterPresses) {
    struct Step {
        Key key;
        const char* after;
    };
    // The second Left stays put because the row does not wrap. Down from Right reaches Below
    // although it lies diagonally, at (0, 200) from (300, 0), and Up leads to Middle, straight
    // above it.
    const Step steps[] = {{Key::Left, "Left"},   {Key::Left, "Left"},  {Key::Right, "Middle"},
                          {Key::Right, "Right"}, {Key::Down, "Below"}, {Key::Up, "Middle"}};
    EXPECT_EQ(nav->Focused()->name(), "Middle");
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(focused(), s.after);
    }
    tap(Key::Enter);
    EXPECT_EQ(pressed[1], 1);
    tap(Key::Space);
    EXPECT_EQ(pressed[1], 2) << "gamepad A";
    // Moving the focus must not press anything it passes over.
    EXPECT_EQ(pressed[0] + pressed[2] + pressed[3], 0);
}

TEST_F(Focus, EscapePressesTheBackButton) {
    tap(Key::Escape);
    EXPECT_EQ(pressed[4], 1);
    EXPECT_EQ(pressed[1], 0);
}

TEST_F(Focus, AButtonThatCannotBePressedIsSkipped) {
    game.object("Canvas/Right").getComponent<Button>()->interactable = false;
    tap(Key::Right);
    EXPECT_NE(focused(), "Right") << "the ring never lands on a button that cannot be pressed";
    // Hiding a button that may hold the focus must not leave the screen without any.
    game.object("Canvas/Middle").setActive(false);
    tap(Key::Right);
    EXPECT_NE(focused(), "Middle");
    EXPECT_NE(focused(), "");
}

}  // namespace
}  // namespace bl::test
