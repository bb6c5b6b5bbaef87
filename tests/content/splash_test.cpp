/*
 * Runs the content scenes in a headless game and checks, in simulated time, that "Splash" gives
 * way to "Privacy" ten seconds after it starts, whatever clicks or pauses arrive, and which
 * objects outlive the change.
 */
#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/state/game_initializer.h"
#include "tests/support/headless_game.h"

namespace {

using bl::test::HeadlessGame;

class Splash : public ::testing::Test {
  protected:
    HeadlessGame game;
    void SetUp() override {
        // Registered first, because activateNow looks the scene up by its name.
        content::registerScenes(game.engine().scenes());
        game.engine().scenes().activateNow("Splash");
    }
    std::string scene() { return game.engine().scenes().activeScene().name; }
};

TEST_F(Splash, HandsOverToThePrivacyStepTenSecondsAfterItStarts) {
    // 9.95 s stops short of the ten-second mark and 0.15 s more ends at 10.1 s, so the change is
    // bracketed without depending on one exact frame.
    game.runFor(9.95);
    EXPECT_EQ(scene(), "Splash");
    game.runFor(0.15);
    EXPECT_EQ(scene(), "Privacy");
    EXPECT_TRUE(game.logged("scene change: Splash -> Privacy at 10.0"));
}

TEST_F(Splash, HandsOverWhateverThePlayerDoes) {
    game.click("SplashPanel");
    game.engine().applicationPause(true);
    game.engine().applicationPause(false);
    game.runFor(10.1);
    EXPECT_EQ(scene(), "Privacy");
}

TEST_F(Splash, TheSoundManagerSurvivesTheHandOver) {
    game.runFor(10.2);
    EXPECT_NE(game.tryObject("SoundManager/MainMenuMusic"), nullptr);
    EXPECT_EQ(game.tryObject("SplashPanel"), nullptr);
}

}  // namespace
