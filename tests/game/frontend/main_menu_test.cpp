#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "content/scenes/scene_registry.h"
#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/frontend/load_scene.h"
#include "game/frontend/main_menu.h"
#include "game/rewards/reward_timer.h"
#include "game/rewards/stored_time.h"
#include "game/state/keys.h"
#include "packages/ads/test_ad_screen.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using game::MainMenu;

// The main menu as the game builds it, with no ad facade (every ad step is skipped).
class MainMenuTest : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override { content::registerScenes(game.engine().scenes()); }
    KeyValueStore& store() { return game.engine().store(); }
    void open() {
        game.engine().scenes().activateNow("MainMenu");
        game.step(2);
    }
    bool active(const char* path) { return game.object(path).activeInHierarchy(); }
    MainMenu& menu() { return *MainMenu::instance; }
};

TEST_F(MainMenuTest, FirstStartWithAnEmptyStore) {
    open();
    EXPECT_FLOAT_EQ(store().getFloat(Keys::musicVolume), 1);
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 1);
    EXPECT_EQ(store().getInt(Keys::cotrolset), 0);
    EXPECT_TRUE(game.object("SettingDialogue/Panel/ControlBUTTONS/Mark").activeSelf());
    EXPECT_FALSE(game.object("SettingDialogue/Panel/ControlWHEEL/Mark").activeSelf());
    EXPECT_EQ(store().getInt(Keys::Profile), 1);
    EXPECT_TRUE(active("DailyReward"));
    EXPECT_FALSE(active("MainMenuCanvas"));
    for (const char* closed : {"SettingDialogue", "ExitDialogue", "Shop", "LoadingScreen"})
        EXPECT_FALSE(active(closed)) << closed;
    EXPECT_TRUE(game.object("SoundManager/MainMenuMusic").activeSelf());
}

struct SchemeCase {
    int stored;
    int mark;  // -1: none changes
    carphysics::MobileController package;
};

class ControlSchemes : public MainMenuTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(ControlSchemes, RestoredFromTheStore) {
    const SchemeCase& c = GetParam();
    store().setInt(Keys::Profile, 3);
    store().setInt(Keys::cotrolset, c.stored);
    carphysics::CarPhysics::of(game.engine()).setMobileController(0);
    open();
    const char* marks[3] = {"SettingDialogue/Panel/ControlBUTTONS/Mark",
                            "SettingDialogue/Panel/ControlWHEEL/Mark",
                            "SettingDialogue/Panel/ControlTILT/Mark"};
    for (int i = 0; i < 3; ++i) {
        // An unknown scheme leaves every mark as the scene built it (all shown).
        EXPECT_EQ(game.object(marks[i]).activeSelf(), c.mark < 0 || i == c.mark) << marks[i];
    }
    EXPECT_EQ(carphysics::CarPhysics::of(game.engine()).mobileController(), c.package);
    EXPECT_EQ(store().getInt(Keys::cotrolset), c.stored) << "an unknown value is left as it is";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, ControlSchemes,
    ::testing::Values(SchemeCase{0, 0, carphysics::MobileController::Arrows},
                      SchemeCase{1, 1, carphysics::MobileController::SteeringWheel},
                      SchemeCase{2, 2, carphysics::MobileController::Tilt},
                      SchemeCase{5, -1, carphysics::MobileController::Arrows}));

TEST_F(MainMenuTest, VolumeIsRestoredAndTheSliderSavesIt) {
    store().setInt(Keys::Profile, 3);
    store().setFloat(Keys::musicVolume, 0.4f);
    open();
    auto* slider = game.object("SettingDialogue/Panel/VolumeSlider").getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 0.4f);
    slider->setValue(0.7f);
    EXPECT_FLOAT_EQ(store().getFloat(Keys::musicVolume), 0.7f);
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 0.7f);
    EXPECT_EQ(game.sent("MM_Change_Volume_Btn", "cloud"), 1u);
}

// The first-run sequence: the daily reward, then the wheel, once; later returns show the
// interstitial (asked for only with a facade, so here they only move "Profile").
TEST_F(MainMenuTest, FirstRunSequenceRunsOnce) {
    open();
    ASSERT_EQ(store().getInt(Keys::Profile), 1);
    ASSERT_TRUE(game.click("DailyReward/DailyToSpinButton"));
    EXPECT_EQ(store().getInt(Keys::Profile), 2);
    EXPECT_TRUE(active("SpinWheelCanvas"));
    EXPECT_FALSE(active("DailyReward"));
    ASSERT_TRUE(game.click("SpinWheelCanvas/SpinBackButton") || (menu().SpinToMainMenu(), true));
    EXPECT_EQ(store().getInt(Keys::Profile), 3);
    EXPECT_TRUE(active("MainMenuCanvas"));
    EXPECT_FALSE(active("SpinWheelCanvas"));
    menu().RewardToSpinBtn();
    EXPECT_EQ(store().getInt(Keys::Profile), 3) << "the first-run step does nothing afterwards";
    EXPECT_FALSE(active("SpinWheelCanvas"));
    // Coming back to the menu goes straight to it: the daily reward opened once in this run.
    open();
    EXPECT_TRUE(active("MainMenuCanvas"));
    EXPECT_FALSE(active("DailyReward"));
}

// Coming back to the menu from the garage or the city starts its scene again in the same run. A
// due daily reward opens by itself once per claim: closed once, the menu comes back with Play
// under the ring and Enter presses Play; a claim that comes due meanwhile opens it once more.
struct ReturnCase {
    const char* name;
    int claimedHoursAgo;  // at the first visit; -1: never claimed
    bool claimOnFirstVisit;
    std::chrono::seconds away;  // wall time between the two visits
    bool dailyFirst;
    bool dailyOnReturn;
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class ComingBack : public MainMenuTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ComingBack, DailyRewardOpensOncePerClaim) {
    const ReturnCase& c = GetParam();
    store().setInt(Keys::Profile, 3);
    if (c.claimedHoursAgo >= 0) {
        store().setString(
            Keys::LastClaimed,
            game::StoredTime::Text(game.clock().now() - std::chrono::hours(c.claimedHoursAgo)));
    }
    open();
    ASSERT_EQ(active("DailyReward"), c.dailyFirst);
    if (c.claimOnFirstVisit) {
        ASSERT_TRUE(game.click("DailyReward/Day1/ClaimButton"));
        game.step();
    }
    if (c.dailyFirst) {
        ASSERT_TRUE(game.click("DailyReward/DailyBackButton"));
    }
    game.step();
    // The garage and back.
    game.engine().scenes().activateNow("PlayerSelection");
    game.step(2);
    game.clock().advance(c.away);
    open();
    EXPECT_TRUE(active("MainMenuCanvas"));
    EXPECT_EQ(active("DailyReward"), c.dailyOnReturn);
    const std::size_t plays = game.sent("MM_Play_Click", "cloud");
    game.engine().input().setKey(Key::Enter, true);
    game.step();
    game.engine().input().setKey(Key::Enter, false);
    GameObject* focused = game.engine().ui().focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->name(), c.dailyOnReturn ? "ClaimButton" : "PlayButton");
    EXPECT_EQ(active("LoadingScreen"), !c.dailyOnReturn);
    EXPECT_EQ(game.sent("MM_Play_Click", "cloud") - plays, c.dailyOnReturn ? 0u : 1u);
    if (!c.dailyOnReturn) {
        EXPECT_EQ(game::LoadScene::SceneName, "PlayerSelection");
    }
}

using std::chrono::hours;
using std::chrono::seconds;
INSTANTIATE_TEST_SUITE_P(
    Menu, ComingBack,
    ::testing::Values(ReturnCase{"NeverClaimedAndClosed", -1, false, seconds(1800), true, false},
                      ReturnCase{"DueForTwoDaysAndClosed", 48, false, hours(30), true, false},
                      ReturnCase{"ClaimedAndBackWithinTheDay", -1, true, hours(23), true, false},
                      ReturnCase{"ClaimedAndBackADayLater", -1, true, hours(24), true, true},
                      ReturnCase{"DueASecondAfterTheReturn", 1, false, hours(23) - seconds(1),
                                 false, false},
                      ReturnCase{"CameDueWhileAway", 1, false, hours(23), false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainMenuTest, BackingOutOfTheFirstDailyRewardEndsTheSequence) {
    open();
    ASSERT_TRUE(game.click("DailyReward/DailyBackButton"));
    EXPECT_EQ(store().getInt(Keys::Profile), 3);
    EXPECT_TRUE(active("MainMenuCanvas"));
    EXPECT_EQ(game.sent("MM_Daily_Reward_Back_Btn", "game"), 1u);
}

// The daily reward opens by itself when a claim is due, before its own panel has ever started.
TEST_F(MainMenuTest, DailyWorksBeforeTheCalendarHasStarted) {
    store().setInt(Keys::Profile, 3);
    store().setString(Keys::LastClaimed,
                      game::StoredTime::Text(game.clock().now() - std::chrono::hours(25)));
    open();
    EXPECT_TRUE(active("DailyReward"));
    store().setString(Keys::LastClaimed, game::StoredTime::Text(game.clock().now()));
    open();
    EXPECT_FALSE(active("DailyReward"));
    EXPECT_EQ(game::RewardTimer::instance, nullptr) << "its panel never started";
    menu().Daily();
    EXPECT_FALSE(active("DailyReward"));
}

// The interstitial shown on the way back from the city waits over the menu for the player to
// close it. The key that closes it is the ad's alone: Escape does not also open the exit
// dialogue and Enter does not also press Play, whichever of the ad and the menu runs first; the
// next Enter presses Play.
struct AdKeyCase {
    const char* name;
    Key key;
    bool adFirst;  // the ad came over from the city and runs before the menu
};

void PrintTo(const AdKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class AdOverTheMenu : public MainMenuTest, public ::testing::WithParamInterface<AdKeyCase> {
  protected:
    void tap(Key k) {
        game.engine().input().setKey(k, true);
        game.step();
        game.engine().input().setKey(k, false);
        game.step();
    }
    void showAd() {
        ads::TestAdScreen::Setup setup;
        setup.seconds = 0.5;
        setup.closesByItself = false;
        ads::TestAdScreen::open(game.world(), setup);
    }
};

TEST_P(AdOverTheMenu, TheKeyThatClosesItIsNotAlsoTheMenus) {
    const AdKeyCase& c = GetParam();
    store().setInt(Keys::Profile, 3);
    store().setString(Keys::LastClaimed, game::StoredTime::Text(game.clock().now()));
    if (c.adFirst) showAd();
    open();
    if (!c.adFirst) showAd();
    game.runFor(0.6);
    ASSERT_NE(game.tryObject("TestAdCanvas/TestAdClose"), nullptr);
    ASSERT_TRUE(active("TestAdCanvas/TestAdClose"));
    tap(c.key);
    EXPECT_EQ(game.tryObject("TestAdCanvas"), nullptr) << "the ad closed";
    EXPECT_FALSE(active("ExitDialogue"));
    EXPECT_FALSE(active("LoadingScreen"));
    EXPECT_EQ(game.sent("MM_Exit_Games_Btn"), 0u);
    EXPECT_EQ(game.sent("MM_Play_Click"), 0u);
    tap(Key::Enter);
    EXPECT_TRUE(active("LoadingScreen"));
    EXPECT_EQ(game.sent("MM_Play_Click", "cloud"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Menu, AdOverTheMenu,
                         ::testing::Values(AdKeyCase{"EscapeOnAnAdFromTheCity", Key::Escape, true},
                                           AdKeyCase{"EnterOnAnAdFromTheCity", Key::Enter, true},
                                           AdKeyCase{"EscapeOnAnAdOverTheMenu", Key::Escape, false},
                                           AdKeyCase{"EnterOnAnAdOverTheMenu", Key::Enter, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainMenuTest, PlayGoesToTheGarageBehindTheOverlay) {
    store().setInt(Keys::Profile, 3);
    open();
    ASSERT_TRUE(game.click("MainMenuCanvas/MenuPage/PlayButton"));
    EXPECT_TRUE(active("LoadingScreen"));
    EXPECT_EQ(game::LoadScene::SceneName, "PlayerSelection");
    EXPECT_EQ(game.sent("MM_Play_Click", "cloud"), 1u);
    EXPECT_EQ(game.sent("MM_Play_Click", "game"), 0u);
    EXPECT_EQ(game.sent("MM_Play_Btn_Click", "game"), 1u);
    EXPECT_EQ(game.sent("MM_Play_Btn_Click", "cloud"), 0u);
    game.runFor(2.9);
    EXPECT_EQ(game.engine().scenes().activeScene().name, "MainMenu");
    EXPECT_EQ(game.label("LoadingScreen/LoadingPercent"), "96%");
    game.runFor(0.2);
    EXPECT_EQ(game.engine().scenes().activeScene().name, "PlayerSelection");
}

TEST_F(MainMenuTest, EscapeOpensTheExitDialogueAndEscapeAgainClosesIt) {
    store().setInt(Keys::Profile, 3);
    // Claimed today: the daily reward does not open by itself.
    store().setString(Keys::LastClaimed, game::StoredTime::Text(game.clock().now()));
    open();
    auto tap = [this](Key k) {
        game.engine().input().setKey(k, true);
        game.step();
        game.engine().input().setKey(k, false);
        game.step();
    };
    tap(Key::Escape);
    EXPECT_TRUE(active("ExitDialogue"));
    EXPECT_EQ(game.sent("MM_Exit_Games_Btn"), 2u) << "to both services";
    tap(Key::Escape);
    EXPECT_FALSE(active("ExitDialogue"));
    EXPECT_FALSE(game.engine().application().quitRequested());
}

}  // namespace
}  // namespace bl::test
