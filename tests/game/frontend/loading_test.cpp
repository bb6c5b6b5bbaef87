/*
 * Checks the two ways a scene is loaded behind a screen. The overlay takes its target from the
 * static LoadScene::SceneName and runs a timed bar before it switches; the full loading screen
 * belongs to SceneLoader and follows the privacy step. The scene tests advance game time and read
 * labels, fills and the active scene, while the fraction, label, tip and format helpers are static
 * and are called without any scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/frontend/loading_overlay.h"
#include "content/frontend/loading_screen.h"
#include "content/scenes/scene_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/load_scene.h"
#include "game/frontend/lumo_loading_screen_ui.h"
#include "game/state/keys.h"
#include "packages/sceneloader/scene_loader.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using game::LoadScene;
using game::Lumo_LoadingScreenUI;

// A scene with a loading overlay, and a target that is ready at once.
class Overlay : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override {
        SceneManager& scenes = game.engine().scenes();
        scenes.registerScene("From", 20, [](World& w) { content::buildLoadingOverlay(w); });
        scenes.registerScene("To", 21, [](World& w) { w.createObject("ToRoot"); });
        scenes.activateNow("From");
        game.step();
    }
    std::string scene() { return game.engine().scenes().activeScene().name; }
    // The name is set before the overlay becomes active, so the target is in place by the time its
    // code runs.
    void show(const std::string& target) {
        LoadScene::SceneName = target;
        game.object("LoadingScreen").setActive(true);
    }
};

TEST_F(Overlay, AReadySceneWaitsUntilTheBarIsFull) {
    show("To");
    game.runFor(1.5);
    // Half of the 3 s has passed, yet the label reads 49%: it cuts the fraction down instead of
    // rounding, and the summed frame times end just short of one half.
    EXPECT_EQ(game.label("LoadingScreen/LoadingPercent"), "49%");
    EXPECT_NEAR(game.fill("LoadingScreen/LoadingFill"), 0.5f, 0.01f);
    // The waits add up to 2.95 s and then 3.05 s, on either side of the full bar.
    game.runFor(1.45);
    EXPECT_EQ(scene(), "From") << "not before 3 s";
    game.runFor(0.1);
    EXPECT_EQ(scene(), "To");
}

// A name that was never registered must not leave the player stuck behind the overlay: it hides,
// the old scene stays active and the name is logged.
TEST_F(Overlay, AnUnknownSceneHidesTheOverlayAgain) {
    show("Nowhere");
    game.step(2);
    EXPECT_FALSE(game.object("LoadingScreen").activeSelf());
    EXPECT_EQ(scene(), "From");
    EXPECT_TRUE(game.logged("unknown scene 'Nowhere'"));
}

TEST(OverlayBar, FractionAndLabel) {
    EXPECT_FLOAT_EQ(LoadScene::Fraction(1.5f, 3), 0.5f);
    // Time past the end is capped at 1, and a duration of zero counts as finished.
    EXPECT_FLOAT_EQ(LoadScene::Fraction(4, 3), 1);
    EXPECT_FLOAT_EQ(LoadScene::Fraction(1, 0), 1);
    EXPECT_EQ(LoadScene::Label(0.499f), "49%");
    EXPECT_EQ(LoadScene::Label(1), "100%");
}

// The privacy step and the full loading screen of the way in.
class WayIn : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override { content::registerScenes(game.engine().scenes()); }
    std::string scene() { return game.engine().scenes().activeScene().name; }
};

TEST_F(WayIn, TheFirstStartAsksAndALaterStartGoesStraightToLoading) {
    game.engine().scenes().activateNow("Privacy");
    game.step(2);
    EXPECT_TRUE(game.object("PrivacyPanel").activeInHierarchy());
    EXPECT_FALSE(game.object("SceneLoader/RootUI").activeSelf());
    ASSERT_TRUE(game.click("PrivacyPanel/AcceptButton"));
    EXPECT_EQ(game.engine().store().getInt(Keys::PrivacyPolice), 1);
    EXPECT_EQ(game.sent("PP_Accept_Btn", "cloud"), 1u);
    // The loading screen is checked one frame after the click that accepts.
    game.step();
    EXPECT_TRUE(game.object("SceneLoader/RootUI").activeSelf());
    EXPECT_EQ(game.label("SceneLoader/RootUI/SceneName"), "CITY POLICE HQ");
    game.runFor(1);
    EXPECT_EQ(game.label("SceneLoader/RootUI/LoadingBar/Progress"), "50%");
    game.runFor(4);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_FALSE(game.object("SceneLoader/RootUI").activeSelf()) << "the screen is gone";

    // The next start: straight to the loading screen.
    game.engine().scenes().activateNow("Privacy");
    // The store is still the one from the first start, so PrivacyPolice is 1 and the panel is
    // skipped.
    game.step(2);
    EXPECT_FALSE(game.object("PrivacyPanel").activeSelf());
    EXPECT_TRUE(game.object("SceneLoader/RootUI").activeSelf());
}

TEST(LoadingScreenTips, OneTipIsShownAgainAndSeveralNeverRepeat) {
    Random draws(7);
    for (bool random : {false, true}) {
        // With one tip or none the answer is index 0 in either order; there is no other tip to
        // move to.
        EXPECT_EQ(Lumo_LoadingScreenUI::NextTip(0, 1, random, draws), 0);
        EXPECT_EQ(Lumo_LoadingScreenUI::NextTip(0, 0, random, draws), 0);
    }
    EXPECT_EQ(Lumo_LoadingScreenUI::NextTip(2, 3, false, draws), 0) << "wraps";
    for (int i = 0; i < 50; ++i) {
        // Runs through all four current tips, so a random draw has to avoid each of them in turn.
        const int current = i % 4;
        EXPECT_NE(Lumo_LoadingScreenUI::NextTip(current, 4, true, draws), current);
    }
}

// The fraction becomes a whole percentage put in place of {0}: 0.372 gives 37. The percent sign
// comes from the format, and an empty format yields the bare number.
TEST(LoadingScreenText, ProgressFormat) {
    EXPECT_EQ(Lumo_LoadingScreenUI::FormatProgress("{0}%", 0.372f), "37%");
    EXPECT_EQ(Lumo_LoadingScreenUI::FormatProgress("Loading {0}", 1), "Loading 100");
    EXPECT_EQ(Lumo_LoadingScreenUI::FormatProgress("", 0.5f), "50");
}

// With one tip in random order the tip fades out and comes back, again and again.
TEST_F(WayIn, ASingleTipComesBackAfterItFadesOut) {
    game.engine().store().setInt(Keys::PrivacyPolice, 1);
    game.engine().scenes().registerScene("Slow", 30, [](World& w) {
        bl::sceneloader::SceneLoader& loader = content::buildLoadingScreen(w);
        loader.manager->tips = {"The only tip"};
        // The test never presses a button to leave the loading screen, so the tip can be watched
        // over all 600 frames.
        loader.skipType = bl::sceneloader::SkipType::Button;
    });
    game.engine().scenes().activateNow("Slow");
    game.step();
    ASSERT_TRUE(bl::sceneloader::SceneLoader::global->LoadScene("MainMenu"));
    float lowest = 1, highestAfter = 0;
    bool faded = false;
    for (int f = 0; f < 600; ++f) {
        game.step();
        const float a = game.object("SceneLoader/RootUI/Tip").getComponent<Text>()->color.a;
        if (a <= 0.01f) faded = true;
        lowest = std::min(lowest, a);
        // Counted only from the first fade-out on; otherwise the tip's first showing would pass
        // the check even if it never came back.
        if (faded) highestAfter = std::max(highestAfter, a);
    }
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(highestAfter, 1) << "shown again after its first fade-out";
    EXPECT_EQ(game.label("SceneLoader/RootUI/Tip"), "The only tip");
}

}  // namespace
}  // namespace bl::test
