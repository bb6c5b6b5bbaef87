/*
 * Presses keys in the built gameplay scene and checks what the HUD's buttons then do to vehicles,
 * panels, time scale and coins. A key acts through its button, so it works only while that button
 * can be reached: a panel lying over it blocks the key as well. Tests therefore first bring the
 * scene into the right state, then tap, which also runs the frame that handles the press.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/gameplay/hud_key_bindings.h"
#include "game/state/save_data.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::HudKeyBindings;
using game::PlayerStats;
using game::SaveData;
namespace {

class KeyBindings : public InGameplay {
  protected:
    // One press and release between two frames, as a quick tap comes in.
    void tap(Key key) {
        // The key is up again before the frame runs, so a binding that only asked whether it is
        // held would miss the tap.
        Input& in = game.engine().input();
        in.setKey(key, true);
        in.setKey(key, false);
        game.step(1);
    }
    void pressButton(const char* name) {
        Input& in = game.engine().input();
        // Here the button stays down for a whole frame, and the second step lets the release be
        // seen before anything else is pressed.
        in.setButton(name, true);
        game.step(1);
        in.setButton(name, false);
        game.step(1);
    }
};

TEST_F(KeyBindings, EveryKeyPressesButtonsTheSceneBuilt) {
    auto* keys = scene.object("GameController").getComponent<HudKeyBindings>();
    ASSERT_NE(keys, nullptr);
    // Missing targets stop the test here, before the loop looks at each one.
    ASSERT_EQ(keys->missingTargets(), 0u);
    for (const HudKeyBindings::Binding& binding : keys->bindings) {
        EXPECT_FALSE(binding.targets.empty());
        for (const auto& target : binding.targets) {
            ASSERT_TRUE(target);
            EXPECT_NE(target->getComponent<Button>(), nullptr) << target->name();
        }
    }
}

TEST_F(KeyBindings, EEntersTheVehicleAtHandAndLeavesIt) {
    scene.walkTo("PoliceCar/GetOutPos");
    // The same key gets in and out, so the second tap only proves something because the first is
    // checked in between.
    tap(Key::E);
    EXPECT_TRUE(gc->inCar());
    tap(Key::E);
    EXPECT_FALSE(gc->inCar());
    game.step(3);
    scene.walkTo("PoliceBike/GetOutPosition");
    tap(Key::E);
    EXPECT_TRUE(gc->OnBike());
    tap(Key::E);
    EXPECT_FALSE(gc->OnBike());
}

TEST_F(KeyBindings, EAwayFromEveryVehicleDoesNothing) {
    scene.walkAway();
    tap(Key::E);
    EXPECT_FALSE(gc->inCar() || gc->OnBike() || gc->InHelicopter() || gc->InBoat());
}

TEST_F(KeyBindings, EscapePausesAndResumes) {
    tap(Key::Escape);
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    EXPECT_TRUE(gc->Game_Elements.PauseMenu->activeSelf());
    tap(Key::Escape);
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    EXPECT_FALSE(gc->Game_Elements.PauseMenu->activeSelf());
}

// O opens the settings from the pause menu (and does nothing in the city), Escape saves them
// and goes back to the pause menu.
TEST_F(KeyBindings, OOpensTheSettingsFromThePauseMenu) {
    GameObject& settings = scene.object("GameDialogues/SettingsPanel");
    tap(Key::O);
    EXPECT_FALSE(settings.activeSelf()) << "not from the city";
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
    tap(Key::Escape);
    ASSERT_TRUE(gc->Game_Elements.PauseMenu->activeSelf());
    tap(Key::O);
    EXPECT_TRUE(settings.activeSelf());
    EXPECT_FALSE(gc->Game_Elements.PauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    // From the settings, Escape goes back one level and does not resume the game.
    tap(Key::Escape);
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_TRUE(gc->Game_Elements.PauseMenu->activeSelf());
}

TEST_F(KeyBindings, JumpConfirmsTheDialogsFirstChoice) {
    tap(Key::Escape);
    ASSERT_TRUE(gc->Game_Elements.PauseMenu->activeSelf());
    // The menu closing and time running again show that the first choice, resume, was pressed.
    pressButton("Jump");
    EXPECT_FALSE(gc->Game_Elements.PauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(scene.timeScale(), 1);
}

TEST_F(KeyBindings, KeysReachNothingUnderADialog) {
    scene.enterCar();
    tap(Key::Escape);
    ASSERT_TRUE(gc->Game_Elements.PauseMenu->activeSelf());
    tap(Key::E);
    EXPECT_TRUE(gc->inCar()) << "the exit button lies under the pause menu";
    // A reset would leave CarRestBtn not interactable, as RResetsTheCar shows, so finding it still
    // interactable means R did not get through.
    tap(Key::R);
    EXPECT_TRUE(gc->CarRestBtn->interactable);
}

TEST_F(KeyBindings, TheRepairPanelTakesItsChoicesFromTheNumberKeys) {
    game.runFor(1.1);
    scene.enterCar();
    PlayerStats& car = scene.stats();
    SaveData::Instance().setCoins(800);
    // Health below zero makes Checker open the repair panel, whose choices the number keys press.
    car.Currenthealth = -5;
    scene.health().Checker();
    ASSERT_TRUE(scene.health().RepairPanel->activeSelf());
    tap(Key::Escape);
    EXPECT_FALSE(gc->Game_Elements.PauseMenu->activeSelf())
        << "the pause button is under the panel";
    // The second choice costs 500, leaving 300 of the 800 coins, and restores health to 100.
    tap(Key::Digit2);
    EXPECT_EQ(SaveData::Instance().Coins(), 300);
    EXPECT_FLOAT_EQ(car.Currenthealth, 100);
}

TEST_F(KeyBindings, RResetsTheCar) {
    scene.enterCar();
    // The height is read before the tap because the reset lifts the car by 3 from where it stands;
    // the tolerance allows for movement within the frame.
    const float y = scene.car().transform().position().y;
    tap(Key::R);
    EXPECT_NEAR(scene.car().transform().position().y, y + 3, 0.1f);
    EXPECT_FALSE(gc->CarRestBtn->interactable);
}

}  // namespace
}  // namespace bl::test
