/*
 * Loads one scene from another through SceneLoader and checks when the new scene comes in and what
 * the loading screen is told on the way. The start scene holds the loader and a screen that
 * records its calls. A load is held back until the screen's TransitionToScene allows activation,
 * and the skip type decides when that moment comes. The scene changes while the game is stepped,
 * so the tests run some steps before they look at the active scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "packages/sceneloader/scene_loader.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using sceneloader::SceneLoader;
using sceneloader::SkipType;

// A loading screen that writes down the loader's calls and enters the new scene at once.
class RecordingScreen : public Component, public sceneloader::LoadingScreenUI {
  public:
    std::vector<std::string> calls;
    // -1 means that no progress has been reported; reported values end at 1.
    float lastValue = -1;
    void Init(SceneLoader&) override { calls.push_back("Init"); }
    void SetupUIForScene(const sceneloader::SceneLoadInfo& info) override {
        calls.push_back("Setup " + info.sceneName);
    }
    void OnUpdate() override {}
    void UpdateLoadProgress(float value, float) override { lastValue = value; }
    void OnFinish() override { calls.push_back("Finish"); }
    void TransitionToScene() override {
        calls.push_back("Transition");
        // This is what lets the held scene in. Without it the load would stay at 0.9 and the start
        // scene would remain active.
        SceneLoader::global->allowActivation();
    }
    void ResetUI() override { calls.push_back("Reset"); }
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    // Both pointers are filled when the start scene is built and point to components the world
    // owns.
    SceneLoader* loader = nullptr;
    RecordingScreen* screen = nullptr;

    void SetUp() override {
        SceneManager& scenes = game.engine().scenes();
        // The builder runs when the scene is activated, not here, so the pointers are null until
        // activateNow below.
        scenes.registerScene("Start", 0, [this](World& w) {
            GameObject& o = w.createObject("Loader");
            screen = &o.addComponent<RecordingScreen>();
            loader = &o.addComponent<SceneLoader>();
            loader->screen = screen;
        });
        scenes.registerScene("Next", 1, [](World& w) { w.createObject("NextRoot"); });
        scenes.activateNow("Start");
        game.step();
    }
    std::string scene() { return game.engine().scenes().activeScene().name; }
};

struct SkipCase {
    const char* name;
    SkipType skip;
    double inBy;  // seconds after the request by which the new scene is in (0: never alone)
};

class SkipTypes : public SceneLoaderTest, public ::testing::WithParamInterface<SkipCase> {};

// The bar takes 2 s (progress speed 0.5); None waits 1.2 s more, Instant goes as soon as the
// scene is ready, InstantComplete fills the bar at once, Button and AnyKey wait for the player.
TEST_P(SkipTypes, EnterTheSceneWhenTheirRuleSays) {
    const SkipCase& c = GetParam();
    loader->skipType = c.skip;
    ASSERT_TRUE(loader->LoadScene("Next"));
    // The scene must change within a window of 0.2 seconds around inBy: for None, with 3.2, it is
    // still out at 3.1 and in at 3.3. For the cases with 0.1 the first run lasts 0 seconds, so the
    // scene has to be in by 0.2.
    if (c.inBy > 0) {
        game.runFor(c.inBy - 0.1);
        EXPECT_EQ(scene(), "Start") << "not before its time";
        game.runFor(0.2);
        EXPECT_EQ(scene(), "Next");
    } else {
        // Ten seconds is far beyond the 3.2 that None takes, so a type that went on by itself
        // would show here.
        game.runFor(10);
        EXPECT_EQ(scene(), "Start") << "waits for the player";
        if (c.skip == SkipType::Button) {
            loader->Continue();
        } else {
            // The key stays down for one whole step so that the loader can see it, and is let go
            // so that it doesn't count as held later.
            game.engine().input().setKey(Key::Space, true);
            game.step();
            game.engine().input().setKey(Key::Space, false);
        }
        game.step(3);
        EXPECT_EQ(scene(), "Next");
    }
    game.step(2);
    EXPECT_FALSE(loader->isLoading());
    // One load makes at least five calls: Init, Setup, Finish, Transition and Reset.
    ASSERT_GE(screen->calls.size(), 5u);
    EXPECT_EQ(screen->calls.back(), "Reset");
}

INSTANTIATE_TEST_SUITE_P(Loader, SkipTypes,
                         ::testing::Values(SkipCase{"None", SkipType::None, 2.0 + 1.2},
                                           SkipCase{"Instant", SkipType::Instant, 0.1},
                                           SkipCase{"InstantComplete", SkipType::InstantComplete,
                                                    0.1},
                                           SkipCase{"Button", SkipType::Button, 0},
                                           SkipCase{"AnyKey", SkipType::AnyKey, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, CallsTheScreenInOrderAndHoldsTheSceneAtNinetyPercent) {
    loader->skipType = SkipType::Button;
    ASSERT_TRUE(loader->LoadScene("Next"));
    game.runFor(5);
    ASSERT_NE(loader->operation(), nullptr);
    EXPECT_FLOAT_EQ(loader->operation()->progress(), 0.9f) << "held until activation";
    EXPECT_FALSE(loader->operation()->isDone());
    // The screen's bar is full although the operation stands at 0.9: the two run on different
    // scales, and the last tenth of the operation belongs to activation.
    EXPECT_FLOAT_EQ(screen->lastValue, 1);
    loader->Continue();
    game.step(3);
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"Init", "Setup Next", "Finish", "Transition", "Reset"}));
    // The loader's object was made in the start scene and has to outlive it. The screen sits on
    // the same object, so reading its calls after the change depends on this too.
    EXPECT_NE(game.tryObject("Loader"), nullptr) << "the loader is kept across the change";
}

TEST_F(SceneLoaderTest, OneLoadAtATime) {
    ASSERT_TRUE(loader->LoadScene("Next"));
    // No step has run since the first request, so the loader must count as busy from the moment
    // LoadScene returns.
    EXPECT_FALSE(loader->LoadScene("Start"));
    EXPECT_TRUE(game.logged("'Start' not loaded: 'Next' is still loading"));
    EXPECT_FALSE(loader->LoadScene(7)) << "no scene has build index 7";
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefusedAndNothingShows) {
    EXPECT_FALSE(loader->LoadScene("Nowhere"));
    EXPECT_TRUE(game.logged("unknown scene 'Nowhere'"));
    EXPECT_FALSE(loader->isLoading());
    // Init comes from the fixture's start scene. With no Setup after it, the screen was never
    // opened for the refused load.
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"Init"}));
}

}  // namespace
}  // namespace bl::test
