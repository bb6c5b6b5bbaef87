/*
 * Completes missions in the full gameplay scene and checks the coins, unlocked levels, panels and
 * ad requests that follow. A completion pays at once and opens its panel three seconds of game
 * time later; from there a player continues, which restarts the offer clock, or asks for a video.
 * Buttons are clicked as a player would, but no video is played: the tests call the reward
 * callbacks themselves once the request is seen. Coins, mode and ad counters sit in the scene's
 * store and levels in the save data, so steps within a test build on each other.
 */
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::AdsTimerManager;
using game::ADType;
using game::SaveData;
namespace {

using MissionResultsTest = MissionsTest;

// What a completion pays and unlocks, by the level record it pays from ("Mode" 1 pays from
// the race level, else from level 0) and the unlocked levels.
TEST_F(MissionResultsTest, TheRewardRows) {
    // The level fields trace the unlock rule for mode 1. With level 3 unlocked and current level
    // 2, completion unlocks 4; with current level 1 it stays at 3, because an older level was
    // replayed. With level 5, current 4 and 4 playable levels it stays at 5: there is nothing
    // further to open. The last two fields differ for a zero reward, which hides the reward line
    // but keeps the double button.
    struct Case {
        const char* name;
        int mode;
        int level, currentLevel, playable;
        bool rewardBased;
        int reward;
        int paid;
        int levelAfter;
        bool rewardLine, doubleButton;
    };
    const Case cases[] = {
        {"free roam pays level 0", 0, 1, 1, 1, true, 1000, 1000, 1, true, true},
        {"mode 1 unlocks the next level", 1, 3, 2, 5, true, 600, 600, 4, true, true},
        {"mode 1 behind the last unlocked", 1, 3, 1, 5, true, 600, 600, 3, true, true},
        {"mode 1 on the last playable", 1, 5, 4, 4, true, 600, 600, 5, true, true},
        {"not reward-based", 0, 1, 1, 1, false, 1000, 0, 1, false, false},
        {"a zero reward", 0, 1, 1, 1, true, 0, 0, 1, false, true},
    };
    SaveData& save = *SaveData::instance;
    for (const Case& c : cases) {
        // The rows share one scene, so what a completion reads or changes is set again here. With
        // coins back at zero, the balance afterwards is exactly what this row paid.
        scene.store().setInt("coins", 0);
        scene.store().setInt("Mode", c.mode);
        save.setLevel(c.level);
        save.CurrentLevel = c.currentLevel;
        // Race level 0 makes the mode 1 rows pay from the same record as the others, the one
        // filled in below.
        save.CurrentLevelRace = 0;
        gc->playableLevels = c.playable;
        gc->levels[0].isRewardBase = c.rewardBased;
        gc->levels[0].coinReward = c.reward;
        results->levelCompleted();
        EXPECT_EQ(coins(), c.paid) << c.name;
        EXPECT_EQ(save.Level(), c.levelAfter) << c.name;
        EXPECT_TRUE(scene.active("MissionResults/levelCompleteText")) << c.name;
        // 2.95 s and then 0.1 s more bracket the three-second delay: the panel must be absent at
        // 2.95 and present at 3.05.
        runGameTime(2.95);
        EXPECT_FALSE(scene.active("MissionResults/LevelComplete")) << c.name << ": not before 3 s";
        runGameTime(0.1);
        EXPECT_TRUE(scene.active("MissionResults/LevelComplete")) << c.name;
        EXPECT_FALSE(scene.active("MissionResults/levelCompleteText")) << c.name;
        EXPECT_TRUE(ads->ShowingMediumRectNow) << c.name;
        EXPECT_EQ(scene.active("MissionResults/LevelComplete/Box/Reward"), c.rewardLine) << c.name;
        EXPECT_EQ(scene.active("MissionResults/LevelComplete/Box/DoubleRewardButton"),
                  c.doubleButton)
            << c.name;
        // Completion puts the mode back to 0, which is why a mode 1 row has to set it anew.
        EXPECT_EQ(scene.store().getInt("Mode"), 0) << c.name;
        ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/ContinueButton"));
        EXPECT_FLOAT_EQ(offers->SpinTimeRemaining, 45) << c.name;
        EXPECT_TRUE(offers->SpinTimerIsRuning) << c.name;
    }
}

// The "2x" button pays this completion's reward once more, shows what the player received in
// all, changes no level record and works once.
TEST_F(MissionResultsTest, DoublingPaysTheRewardOnceMore) {
    SaveData::instance->CurrentLevel = 0;
    results->levelCompleted();
    runGameTime(3.05);
    ASSERT_EQ(coins(), 1000);
    ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/DoubleRewardButton"));
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_EQ(coins(), 1000) << "asking is not earning";
    // Stands for the video having been watched to its end. The payment is 1000 on top of the 1000
    // already held.
    results->doubleTheReward();
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(game.label("MissionResults/LevelComplete/Box/Reward/levelCompleteReward"), "2000");
    EXPECT_FALSE(scene.active("MissionResults/LevelComplete/Box/DoubleRewardButton"));
    // The doubled sum goes to the balance and the label only. Had it been written into the level
    // record, the next completion would pay 2000.
    EXPECT_EQ(gc->levels[0].coinReward, 1000);
    EXPECT_EQ(logged("GP_Complete_2x_Btn", "cloud"), 1u);
    results->doubleTheReward();
    EXPECT_EQ(coins(), 2000) << "a second reward callback pays nothing";
    EXPECT_EQ(logged("GP_Complete_2x_Btn", "cloud"), 1u);
    // The next completion pays the same reward, not a grown one.
    ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/ContinueButton"));
    // A new completion makes doubling available again. Its 1000 is on the balance before the panel
    // opens: 2000 + 1000 = 3000.
    results->levelCompleted();
    EXPECT_EQ(coins(), 3000);
    runGameTime(3.05);
    EXPECT_TRUE(scene.active("MissionResults/LevelComplete/Box/DoubleRewardButton"));
    EXPECT_EQ(game.label("MissionResults/LevelComplete/Box/Reward/levelCompleteReward"), "1000");
}

TEST_F(MissionResultsTest, TheParkingPanelPaysEightHundredForAVideo) {
    // The panel is switched on by hand, as no parking level is played here. It has to be showing
    // for the payment to be made.
    scene.object("MissionResults/ParkComple").setActive(true);
    ASSERT_TRUE(game.click("MissionResults/ParkComple/Box/DoubleRewardParkButton"));
    EXPECT_TRUE(asked(ADType::Rewarded));
    EXPECT_EQ(coins(), 0);
    results->doubleTheRewardPark();
    EXPECT_EQ(coins(), 800);
    EXPECT_FALSE(scene.active("MissionResults/ParkComple"));
    results->doubleTheRewardPark();
    EXPECT_EQ(coins(), 800) << "the panel is gone: nothing more to double";
}

TEST_F(MissionResultsTest, ThreeVideosStartTheAdFreePeriod) {
    // The countdown needs its manager, with a text to write to, before the third video is counted.
    // The step gives the new component a frame to start.
    GameObject& timer = game.world().createObject("AdsTimerManager");
    auto& manager = timer.addComponent<AdsTimerManager>();
    manager.timerText =
        &game.world().createObject("Countdown", &timer.transform()).addComponent<Text>();
    game.world().dontDestroyOnLoad(timer);
    game.step(1);
    EXPECT_TRUE(scene.active("TopHud/RemoveAdButton"));
    ASSERT_TRUE(game.click("TopHud/RemoveAdButton"));
    EXPECT_TRUE(scene.active("MissionResults/RemoveAdPanel"));
    // The offer clock stands still while the panel is open, so no mission call comes over it.
    EXPECT_FALSE(offers->SpinTimerIsRuning);
    ASSERT_TRUE(game.click("MissionResults/RemoveAdPanel/Box/WatchButton"));
    EXPECT_TRUE(asked(ADType::Rewarded));
    // The third count reads 0/3, not 3/3: reaching three grants the period and starts the count
    // over.
    const char* counts[] = {"1/3", "2/3", "0/3"};
    for (int i = 0; i < 3; ++i) {
        // Read before the callback, so the flag must still be 0 after two videos and may be set by
        // the third alone.
        EXPECT_EQ(scene.store().getInt("RemoveAdsTimer"), 0) << i;
        results->RewardCounting();
        EXPECT_EQ(game.label("MissionResults/RemoveAdPanel/Box/rewardcountText2"), counts[i]);
        EXPECT_EQ(game.label("TopHud/RemoveAdButton/RewardCountText"), counts[i]);
    }
    EXPECT_EQ(scene.store().getInt("RemoveAdsTimer"), 1);
    EXPECT_TRUE(scene.store().hasKey("AdFreeEndTime"));
    EXPECT_FALSE(scene.active("MissionResults/RemoveAdPanel"));
    EXPECT_FALSE(scene.active("TopHud/RemoveAdButton"));
    EXPECT_TRUE(scene.active("MissionResults/CongratutlationOnAdFree"));
    game.step(2);
    EXPECT_TRUE(scene.active("TopHud/AdFreeBadge"));
    // Only the first character is compared, as the countdown keeps running while frames pass.
    EXPECT_EQ(game.label("TopHud/AdFreeBadge/TimerTextRemoveAds").substr(0, 1), "1");
}

}  // namespace
}  // namespace bl::test
