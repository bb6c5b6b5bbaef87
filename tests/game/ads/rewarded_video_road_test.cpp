/*
 * Plays the rewarded video through the real start-up scene, from the request by way of the loading
 * panel and the test ad's canvas to the reward. The ad network and the mediation are simulated
 * systems that share one set of answers, and the tests read results from scene objects and labels.
 * Headless, the ad closes by itself; with a window it waits for the player, who can close it after
 * the reward or skip it and lose the reward.
 */
#include <gtest/gtest.h>

#include "content/scenes/scene_registry.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "packages/ads/simulated_ad_network.h"
#include "packages/ads/test_ad_screen.h"
#include "packages/mediation/simulated_mediation.h"
#include "tests/game/services/scripted_network.h"
#include "tests/support/headless_game.h"

namespace {

using game::AdsManager;

using bl::test::HeadlessGame;

// The start-up scene with its service objects and both ad stand-ins, as the game runs it.
class RewardedVideoRoad : public ::testing::Test {
  protected:
    HeadlessGame game;
    std::shared_ptr<bl::ads::AdAnswers> answers;
    int rewards = 0;

    void SetUp() override {
        bl::ads::AdSettings s;
        s.setFill(1);
        // Half a second to load and three to show; the times in the tests below build on these.
        s.loadLatency = 0.5;
        s.showSeconds = 3;
        answers = std::make_shared<bl::ads::AdAnswers>(s, 3);
        bl::Engine& e = game.engine();
        // The systems are in place before the scene is activated, so its service objects find them
        // as they start.
        e.addSystem(std::make_unique<bl::test::ScriptedNetwork>(e));
        e.addSystem(std::make_unique<bl::ads::SimulatedAdNetwork>(e, answers));
        e.addSystem(std::make_unique<bl::mediation::SimulatedMediation>(e, answers));
        content::registerScenes(e.scenes());
        e.scenes().activateNow("Splash");
        // Gives the services time to start and the first 0.5 s loads time to finish.
        game.runFor(2);
    }
    bool visible(const char* name) {
        bl::GameObject* o = game.tryObject(name);
        // A missing object counts as hidden, and so does an active one under an inactive parent.
        return o && o->activeInHierarchy();
    }
};

TEST_F(RewardedVideoRoad, LoadingPanelThenTheTestAdThenTheReward) {
    ASSERT_NE(AdsManager::Instance, nullptr);
    AdsManager::Instance->ShowRewardedWithLoading([this] { ++rewards; }, true);
    EXPECT_TRUE(visible("LoadingAdPanel"));
    EXPECT_EQ(game.label("AdStatusText"), "Loading AD...");
    // The game stands still from the moment of the request, so the wait for the ad cannot depend
    // on scaled time.
    EXPECT_EQ(game.engine().time().timeScale(), 0.0f);

    game.runFor(3.05);
    ASSERT_TRUE(visible("TestAdCanvas"));
    EXPECT_EQ(game.label("TestAdTitle"), "TEST AD");
    EXPECT_EQ(rewards, 0);

    // Together with the 3.05 s before, this is 6.15 s: the 3 s wait, the 3 s video and a small
    // margin.
    game.runFor(3.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(visible("TestAdCanvas"));
    EXPECT_FALSE(visible("LoadingAdPanel"));
    EXPECT_EQ(game.engine().time().timeScale(), 1.0f);
}

TEST_F(RewardedVideoRoad, InTheWindowThePlayerClosesTheAdAfterTheReward) {
    game.engine().application().setHeadless(false);
    AdsManager::Instance->ShowRewardedWithLoading([this] { ++rewards; }, true);
    game.runFor(3.05 + 3.1);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(visible("TestAdCanvas")) << "a window's ad waits for the player";
    EXPECT_TRUE(game.click("TestAdClose"));
    game.step();
    EXPECT_FALSE(visible("TestAdCanvas"));
}

TEST_F(RewardedVideoRoad, InTheWindowEscapeSkipsTheVideoAndForfeitsTheReward) {
    game.engine().application().setHeadless(false);
    AdsManager::Instance->ShowRewardedWithLoading([this] { ++rewards; }, true);
    // About one second into the three-second video, so the reward is not yet earned and the button
    // still reads Skip.
    game.runFor(3.05 + 1);
    ASSERT_TRUE(visible("TestAdCanvas"));
    EXPECT_EQ(game.label("TestAdCanvas/TestAdClose/Label"), "Skip");
    // Held for one step and then released, which makes a single key press.
    game.engine().input().setKey(bl::Key::Escape, true);
    game.step();
    game.engine().input().setKey(bl::Key::Escape, false);
    game.step();
    EXPECT_FALSE(visible("TestAdCanvas"));
    // Longer than the rest of the video, so a reward that came late would be counted.
    game.runFor(5);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedVideoRoad, ServiceObjectsSurviveTheMainMenu) {
    // Privacy accepted before: the way in goes straight through the loading screen.
    game.engine().store().setInt("PrivacyPolice", 1);
    game.runFor(14);
    // The scene must really have changed, or finding the objects below would prove nothing about
    // their survival.
    ASSERT_EQ(game.engine().scenes().activeScene().name, "MainMenu");
    EXPECT_NE(game.tryObject("AdsManager"), nullptr);
    EXPECT_NE(game.tryObject("MyFirebase"), nullptr);
    EXPECT_NE(game.tryObject("FireBase_Event"), nullptr);
    EXPECT_NE(game.tryObject("AdsTimerManager"), nullptr);
    EXPECT_NE(game.tryObject("InternetChecker"), nullptr);
    EXPECT_NE(game.tryObject("LoadingAdPanel"), nullptr);
    EXPECT_NE(game.tryObject("NoInternetPanel"), nullptr);
}

}  // namespace
