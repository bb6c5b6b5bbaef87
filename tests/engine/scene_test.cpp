/*
 * Runs scene loads in a headless game: the fixture registers scenes whose builders fill a world, a
 * test asks for a load, and stepping the game carries it out. Results are read from the returned
 * operation, the active scene's name and the objects left in the world. Both fixture scenes create
 * a Manager, so a later load builds a duplicate that has to remove itself. Manager's static fields
 * outlive a test, so SetUp resets them.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/headless_game.h"

namespace bl {
namespace {

using test::HeadlessGame;

// A singleton that, like the game's persistent managers, keeps the first instance.
struct Manager : Component {
    static inline Manager* instance = nullptr;
    static inline int wakes = 0;
    void awake() override {
        // Counted before the instance check, so duplicates are included and a test can tell that a
        // later Manager woke before it was discarded.
        ++wakes;
        if (instance && instance != this) {
            world().destroy(gameObject());
            return;
        }
        instance = this;
        world().dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override {
        // Duplicates pass through here too when destroyed; the check stops them from clearing the
        // pointer to the surviving instance.
        if (instance == this) instance = nullptr;
    }
    World& world() { return gameObject().world(); }
};

class Scenes : public ::testing::Test {
  protected:
    HeadlessGame game;
    void SetUp() override {
        Manager::instance = nullptr;
        Manager::wakes = 0;
        auto& scenes = game.engine().scenes();
        scenes.registerScene("Splash", 0, [](World& w) {
            w.createObject("Manager").addComponent<Manager>();
            w.createObject("SplashPanel");
        });
        scenes.registerScene("MainMenu", 1, [](World& w) {
            w.createObject("Manager").addComponent<Manager>();
            w.createObject("Menu");
        });
    }
    SceneManager& scenes() { return game.engine().scenes(); }
};

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    scenes().loadScene("Splash");
    game.step();
    auto op = scenes().loadSceneAsync("MainMenu");
    // Set before the next step, which could otherwise activate the scene; the load then waits at
    // 0.9 through all five frames.
    op->allowSceneActivation = false;
    game.step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().activeScene().name, "Splash");
    op->allowSceneActivation = true;
    game.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().activeScene().name, "MainMenu");
    EXPECT_EQ(game.tryObject("SplashPanel"), nullptr);
    EXPECT_NE(game.tryObject("Menu"), nullptr);
    EXPECT_TRUE(game.logged("scene change: Splash -> MainMenu"));
}

TEST_F(Scenes, ALoadAskedForDuringAFrameCompletesInALaterFrame) {
    struct Loader : Component {
        std::shared_ptr<AsyncOperation> op;
        void update() override {
            if (!op) op = engine().scenes().loadSceneAsync(1);
        }
    };
    auto& loader = game.world().createObject("loader").addComponent<Loader>();
    game.step();
    ASSERT_TRUE(loader.op);
    EXPECT_FALSE(loader.op->isDone());
    EXPECT_FLOAT_EQ(loader.op->progress(), 0.9f);
    // Copied first because the scene change may destroy the loader and its member; the shared
    // pointer keeps the operation readable.
    auto op = loader.op;
    game.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().activeScene().name, "MainMenu");
}

TEST_F(Scenes, OneLoadAtATimeAndUnknownScenesAreRefused) {
    auto first = scenes().loadSceneAsync("Splash");
    auto second = scenes().loadSceneAsync("MainMenu");
    // A refusal is immediate: the operation is done, without success, before a frame has run, and
    // the pending first load still completes.
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(second->succeeded());
    auto unknown = scenes().loadSceneAsync("Nowhere");
    EXPECT_FALSE(unknown->succeeded());
    EXPECT_TRUE(game.logged("unknown scene 'Nowhere'"));
    auto badIndex = scenes().loadSceneAsync(9);
    EXPECT_FALSE(badIndex->succeeded());
    game.step(2);
    EXPECT_TRUE(first->succeeded());
    EXPECT_EQ(scenes().activeScene().name, "Splash");
}

TEST_F(Scenes, PersistentSingletonKeepsTheFirstInstanceAcrossReloads) {
    scenes().loadScene("Splash");
    game.step();
    Manager* first = Manager::instance;
    ASSERT_NE(first, nullptr);
    scenes().loadScene("MainMenu");
    game.step(2);
    scenes().loadScene("MainMenu");
    game.step(2);
    EXPECT_EQ(Manager::instance, first);
    // Splash wakes one Manager and the two MainMenu loads wake a duplicate apiece: 1 + 2 = 3.
    EXPECT_EQ(Manager::wakes, 3);
    EXPECT_EQ(game.world().findObjectsOfType<Manager>().size(), 1u);
}

TEST_F(Scenes, ReloadingTheActiveSceneStartsItsStateOver) {
    struct Counter : Component {
        int value = 0;
    };
    scenes().registerScene("Gameplay", 4,
                           [](World& w) { w.createObject("C").addComponent<Counter>(); });
    scenes().loadScene("Gameplay");
    game.step();
    // Changes the live component, not the builder, so reading 0 later shows that the reload built
    // a new one.
    game.object("C").getComponent<Counter>()->value = 5;
    scenes().loadScene("Gameplay");
    game.step();
    EXPECT_EQ(game.object("C").getComponent<Counter>()->value, 0);
}

}  // namespace
}  // namespace bl
