/*
 * Checks the mode and level pages: which modes and levels are open, what playing one stores, and
 * which scene it asks for. Each scene test fills the store first and then calls open(), because
 * the pages take their locks from the store. Results are read from the store, the shared SaveData
 * and the static LoadScene::SceneName, which names the scene to load next.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/scene_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/frontend/level_selection.h"
#include "game/frontend/load_scene.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
using game::SaveData;
namespace {

using game::LevelSelection;
using namespace game;

class Modes : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override {
        content::registerScenes(game.engine().scenes());
        // SceneName is static and outlives a test; a leftover name would break the cases that
        // expect it to stay empty for a locked mode.
        game::LoadScene::SceneName.clear();
    }
    KeyValueStore& store() { return game.engine().store(); }
    LevelSelection& modes() { return *LevelSelection::instance; }
    void open() {
        game.engine().scenes().activateNow("LevelSelection");
        game.step(2);
    }
    bool shown(const std::string& path) { return game.object(path).activeInHierarchy(); }
};

struct ModeCase {
    int mode;
    bool unlocked;
    bool loads;
    int storedMode;  // "Mode" afterwards, -1 absent
    bool picture;
};

class ModeButtons : public Modes, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeButtons, StoreTheModeAndLoadWhenOpen) {
    const ModeCase& c = GetParam();
    // The same value that unlockMode() writes, stored before the scene is built.
    if (c.unlocked) {
        store().setInt(Keys::UnlockMode3, 2);
        store().setInt(Keys::UnlockMode4, 2);
    }
    open();
    // Any level but 0 would do: it makes the reset to 0 by modes 3 and 4 visible further down.
    SaveData::Instance().CurrentLevel = 5;
    const std::string card = "ModeCanvas/ModePage/ModeSelection/Mode" + std::to_string(c.mode);
    modes().playMode(c.mode);
    EXPECT_EQ(store().getInt(Keys::playMode), c.mode) << "stored even when locked";
    EXPECT_EQ(game.sent("LS_Like_Ads_Btn", "cloud"), 1u);
    EXPECT_EQ(shown("LoadingScreen"), c.loads);
    EXPECT_EQ(game::LoadScene::SceneName, c.loads ? "Gameplay" : "");
    // Mode is a different key from playMode. Playing the unlocked mode 3 stores 3 under playMode
    // but 2 under Mode, and a locked mode leaves Mode absent, read here as -1.
    EXPECT_EQ(store().getInt(Keys::Mode, -1), c.storedMode);
    EXPECT_EQ(shown("ModeCanvas/ModePage/Image"), c.picture);
    EXPECT_EQ(shown("ModeCanvas/ModePage/ModeSelection"), !c.loads);
    if (c.mode >= 3 && c.loads) {
        EXPECT_EQ(SaveData::Instance().CurrentLevel, 0);
    }
}

// Modes 1 and 2 load without any unlock. Modes 3 and 4 appear twice, locked and unlocked, since
// only their outcome depends on the store.
INSTANTIATE_TEST_SUITE_P(
    Selection, ModeButtons,
    ::testing::Values(ModeCase{1, false, true, 1, true}, ModeCase{2, false, true, 2, false},
                      ModeCase{3, false, false, -1, false}, ModeCase{4, false, false, -1, false},
                      ModeCase{3, true, true, 2, false}, ModeCase{4, true, true, 4, false}));

struct LevelCase {
    int reached;  // "Level"
    int open;     // level buttons open
};

class LevelButtons : public Modes, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelButtons, FollowProgressUpToThePlayableLevels) {
    store().setInt(Keys::Level, GetParam().reached);
    open();
    ASSERT_EQ(modes().LevelButtons.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const auto& b = modes().LevelButtons[static_cast<std::size_t>(i)];
        EXPECT_EQ(b->gameObject().name(), std::to_string(i + 1)) << "sorted by number";
        EXPECT_EQ(b->interactable, i < GetParam().open) << "level " << i + 1;
        // The button's second child is shown exactly on the buttons that are not open.
        EXPECT_EQ(b->transform().child(1)->gameObject().activeSelf(), i >= GetParam().open);
    }
}

// Progress opens as many buttons as the level reached, up to six: 9 opens 6, and buttons 7 and 8
// stay closed.
INSTANTIATE_TEST_SUITE_P(Selection, LevelButtons,
                         ::testing::Values(LevelCase{1, 1}, LevelCase{4, 4}, LevelCase{9, 6}));

TEST_F(Modes, ALevelButtonPlaysItsLevel) {
    store().setInt(Keys::Level, 3);
    open();
    ASSERT_TRUE(game.click("ModeCanvas/ModePage/ModeSelection/Mode1/LevelsButton"));
    EXPECT_TRUE(shown("LevelSelections"));
    EXPECT_EQ(game.sent("LS_Mode_Selection_Btn", "game"), 1u);
    ASSERT_TRUE(game.click("LevelsPanel/3"));
    // Buttons count from 1 and CurrentLevel from 0, so button 3 gives 2.
    EXPECT_EQ(SaveData::Instance().CurrentLevel, 2);
    EXPECT_EQ(game::LoadScene::SceneName, "Gameplay");
    EXPECT_FALSE(game.click("LevelsPanel/4")) << "not reached yet";
}

TEST_F(Modes, UnlockingAModeLiftsItsLock) {
    open();
    EXPECT_TRUE(shown("ModeCanvas/ModePage/ModeSelection/Mode3/mode3Locked"));
    modes().unlockMode(3);
    EXPECT_FALSE(shown("ModeCanvas/ModePage/ModeSelection/Mode3/mode3Locked"));
    EXPECT_EQ(store().getInt(Keys::UnlockMode3), 2);
    // There is no mode 7, so the call must leave the lock on mode 4 alone.
    modes().unlockMode(7);
    EXPECT_TRUE(shown("ModeCanvas/ModePage/ModeSelection/Mode4/mode4locked"));
    // The rebuilt page finds the stored 2 for mode 3 and leaves its lock hidden.
    open();
    EXPECT_FALSE(shown("ModeCanvas/ModePage/ModeSelection/Mode3/mode3Locked")) << "kept";
}

TEST_F(Modes, BackGoesToTheGarage) {
    open();
    ASSERT_TRUE(game.click("ModeCanvas/ModePage/BackButton"));
    EXPECT_EQ(game::LoadScene::SceneName, "PlayerSelection");
    EXPECT_EQ(game.sent("LS_Back_Mode_Player_Btn", "cloud"), 1u);
}

// The whole name must be digits. "2a" and " 2" are there because a lenient parser would read a 2
// out of both, and "-" is a sign with no number.
TEST(LevelNumber, OnlyWholeDecimalNames) {
    EXPECT_EQ(LevelSelection::LevelNumber("10"), 10);
    EXPECT_EQ(LevelSelection::LevelNumber("2"), 2);
    for (const char* bad : {"", "Level2", "2a", " 2", "-"})
        EXPECT_FALSE(LevelSelection::LevelNumber(bad).has_value()) << bad;
}

}  // namespace
}  // namespace bl::test
