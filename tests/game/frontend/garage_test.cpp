/*
 * Plays the garage scene through its buttons and checks the store, the visible panels and the
 * events sent. A test seeds the store, calls open() to build the scene, moves to a vehicle with
 * browseTo() and then acts by a click or a direct call on PlayerSelection. The store outlives each
 * open(), so a second open() in one test shows what a later visit keeps and what it uses up.
 * Values that steer which vehicle comes up must be stored before open().
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/scene_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/load_scene.h"
#include "game/frontend/player_selection.h"
#include "game/state/keys.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using game::PlayerSelection;

class Garage : public ::testing::Test {
  protected:
    FrontEndGame game;
    // Only registers the scenes. None is built here, so a test can still fill the store, and
    // garage() may be used only after open() because it dereferences the instance.
    void SetUp() override { content::registerScenes(game.engine().scenes()); }
    KeyValueStore& store() { return game.engine().store(); }
    PlayerSelection& garage() { return *PlayerSelection::instance; }
    // Builds the garage afresh, as a new visit (or a restart of the game) does.
    void open() {
        game.engine().scenes().activateNow("PlayerSelection");
        game.step(2);
    }
    bool shown(const std::string& path) { return game.object(path).activeInHierarchy(); }
    // Goes forwards only: an index at or below the current one clicks nothing. A refused click
    // ends the loop instead of spinning for ever, but the ASSERT leaves just this helper, so the
    // calling test carries on.
    void browseTo(int index) {
        while (garage().current < index)
            ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    }
};

// Vehicles of the shipped garage: 1 cash 3000, 4 gems 150, 3 three videos.
struct BuyCase {
    const char* name;
    int vehicle;
    int coins, gems;
    bool bought;
    int coinsAfter, gemsAfter;
    // What a refused purchase shows: the cash panel for a vehicle priced in coins, the popup for
    // one priced in gems. A successful purchase shows neither.
    bool cashPanel, gemPopup;
};

class Buying : public Garage, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Buying, WithEnoughOrTooLittle) {
    const BuyCase& c = GetParam();
    store().setInt(Keys::coins, c.coins);
    store().setInt(Keys::gems, c.gems);
    open();
    browseTo(c.vehicle);
    EXPECT_FALSE(shown("GarageCanvas/BottomBar/PlayButton")) << "a locked vehicle cannot be chosen";
    EXPECT_TRUE(shown("GarageCanvas/BottomBar/BuyButton"));
    ASSERT_TRUE(game.click("GarageCanvas/BottomBar/BuyButton"));
    // Comparing the stored state with the expected bool covers both outcomes in one line:
    // Purchased must be there after a sale and must not be after a refusal.
    EXPECT_EQ(store().getString(Keys::UnlockedPlayer(c.vehicle)) == Keys::Purchased, c.bought);
    EXPECT_EQ(store().getInt(Keys::coins), c.coinsAfter);
    EXPECT_EQ(store().getInt(Keys::gems), c.gemsAfter);
    EXPECT_EQ(shown("GarageCanvas/InsufficientCashPanel"), c.cashPanel);
    EXPECT_EQ(shown("GarageCanvas/NotEnoughCurrency"), c.gemPopup);
    EXPECT_EQ(shown("GarageCanvas/BottomBar/PlayButton"), c.bought);
    // Bought or not, the next visit opens on this vehicle.
    EXPECT_EQ(store().getInt(Keys::NewlyUnlocked), 1);
    EXPECT_EQ(store().getInt(Keys::LastUnlockedPlayer), c.vehicle);
    // The popup closes by itself. The two waits add up to 1.6 s and so bracket the 1.5 s limit
    // from both sides.
    if (c.gemPopup) {
        game.runFor(1.4);
        EXPECT_TRUE(shown("GarageCanvas/NotEnoughCurrency")) << "not before 1.5 s";
        game.runFor(0.2);
        EXPECT_FALSE(shown("GarageCanvas/NotEnoughCurrency"));
    }
    // The reopened garage goes to the vehicle and resets NewlyUnlocked from 1 to 0, so the mark
    // serves a single visit.
    open();
    EXPECT_EQ(garage().current, c.vehicle);
    EXPECT_EQ(store().getInt(Keys::NewlyUnlocked), 0);
}

// A balance equal to the price is enough: 3000 - 3000 leaves 0, while 2999 is refused and stays
// untouched. The short cases hold plenty of the other currency (5000 gems, 99999 coins) to show
// that it does not stand in for the missing one.
INSTANTIATE_TEST_SUITE_P(
    Shop, Buying,
    ::testing::Values(BuyCase{"CashEnough", 1, 3500, 0, true, 500, 0, false, false},
                      BuyCase{"CashExact", 1, 3000, 0, true, 0, 0, false, false},
                      BuyCase{"CashShort", 1, 2999, 5000, false, 2999, 5000, true, false},
                      BuyCase{"GemsEnough", 4, 0, 200, true, 0, 50, false, false},
                      BuyCase{"GemsShortWithCash", 4, 99999, 149, false, 99999, 149, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Garage, VideosUnlockAVehicleCountedAcrossRestarts) {
    open();
    browseTo(3);
    EXPECT_TRUE(shown("GarageCanvas/BottomBar/WatchVideoButton"));
    EXPECT_FALSE(shown("GarageCanvas/BottomBar/BuyButton"));
    EXPECT_EQ(game.label("GarageCanvas/BottomBar/WatchVideoButton/Progress"), "0 / 3");
    // Called directly, without showing a video; each call counts as one of the three.
    garage().UnlockCar();
    EXPECT_EQ(game.label("GarageCanvas/BottomBar/WatchVideoButton/Progress"), "1 / 3");
    open();  // the game closed and opened again
    browseTo(3);
    EXPECT_EQ(game.label("GarageCanvas/BottomBar/WatchVideoButton/Progress"), "1 / 3");
    garage().UnlockCar();
    // Two of three videos leave the vehicle unpurchased; the third call writes Purchased and
    // brings up the Play button.
    EXPECT_EQ(store().getString(Keys::UnlockedPlayer(3)), "");
    garage().UnlockCar();
    EXPECT_EQ(store().getString(Keys::UnlockedPlayer(3)), Keys::Purchased);
    EXPECT_TRUE(shown("GarageCanvas/BottomBar/PlayButton"));
    EXPECT_TRUE(game.logged("CarUnlock"));
    open();
    browseTo(3);
    EXPECT_TRUE(shown("GarageCanvas/BottomBar/PlayButton")) << "still unlocked after a restart";
}

TEST_F(Garage, BrowsingStoresTheVehicleShownButOnlyPlayChoosesIt) {
    open();
    EXPECT_FALSE(shown("GarageCanvas/PrevButton"));
    browseTo(2);
    EXPECT_EQ(store().getInt(Keys::LastSelectedPlayer), 2);
    EXPECT_FALSE(store().hasKey(Keys::selectedPlayer));
    // From vehicle 0 to vehicle 2 takes two clicks on Next, with one event each.
    EXPECT_EQ(game.sent("PS_Next_Vehicle_Btn", "game"), 2u);
    EXPECT_TRUE(shown("Garage/Bay2/PoliceSuv"));
    EXPECT_FALSE(game.object("Garage/Bay0/PoliceCar").activeSelf());
    EXPECT_EQ(game::CameraLerpBetweenTargets::instance->target(), 2);
    // Called directly because a locked vehicle shows no Play button to click; PlayLevel has to
    // refuse by itself.
    garage().PlayLevel();
    EXPECT_FALSE(store().hasKey(Keys::selectedPlayer)) << "a locked vehicle does not go on";
    ASSERT_TRUE(game.click("GarageCanvas/PrevButton"));
    ASSERT_TRUE(game.click("GarageCanvas/PrevButton"));
    ASSERT_TRUE(game.click("GarageCanvas/BottomBar/PlayButton"));
    // Vehicle 0 has index 0, so the default of -1 tells a stored choice from a missing key.
    EXPECT_EQ(store().getInt(Keys::selectedPlayer, -1), 0);
    EXPECT_EQ(game::LoadScene::SceneName, "LevelSelection");
    EXPECT_TRUE(shown("LoadingScreen"));
    EXPECT_EQ(game.sent("PS_Garage_To_Mode_Selection_Btn", "cloud"), 1u);
}

// The reward index wins over LastSelectedPlayer when that vehicle is purchased. Opening on 4 moves
// RewardUnlock on to 5, so the second visit falls back to the stored 2.
TEST_F(Garage, TheDailyRewardVehicleOpensOnce) {
    store().setInt(Keys::RewardUnlock, 4);
    store().setString(Keys::UnlockedPlayer(4), Keys::Purchased);
    store().setInt(Keys::LastSelectedPlayer, 2);
    open();
    EXPECT_EQ(garage().current, 4);
    EXPECT_EQ(store().getInt(Keys::RewardUnlock), 5);
    EXPECT_TRUE(shown("GarageCanvas/BottomBar/PlayButton"));
    open();
    EXPECT_EQ(garage().current, 2);
}

// Nothing marks vehicle 11 as purchased, so the garage opens on the first vehicle and RewardUnlock
// keeps its 11 instead of moving on.
TEST_F(Garage, ARewardVehicleStillLockedChangesNothing) {
    store().setInt(Keys::RewardUnlock, 11);
    open();
    EXPECT_EQ(garage().current, 0);
    EXPECT_EQ(store().getInt(Keys::RewardUnlock), 11);
}

// The bad index falls back to 0; it is not clamped to the last vehicle.
TEST_F(Garage, ASavedIndexOutOfRangeOpensOnTheFirstVehicle) {
    store().setInt(Keys::LastSelectedPlayer, 99);
    open();
    EXPECT_EQ(garage().current, 0);
}

TEST_F(Garage, StatBarsGlideToTheVehiclesValues) {
    open();
    // The bars need frames to reach their values, so the fill is read after 60 steps and with a
    // tolerance.
    game.step(60);
    EXPECT_NEAR(game.fill("StatsPanel/SpeedBar"), 0.55f, 0.01f);
    EXPECT_EQ(game.label("StatsPanel/SpeedValue"), "180");
    EXPECT_EQ(game.label("StatsPanel/AccelerationValue"), "9.5");
}

TEST_F(Garage, TheCameraRigGlidesToTheVehicleInHalfASecond) {
    open();
    browseTo(1);
    auto& rig = *game::CameraLerpBetweenTargets::instance;
    const Vector3 goal = game.object("Garage/CameraSpot1").transform().position();
    // One click starts one glide. At 0.45 s the rig must still be moving, at 0.55 s it must have
    // stopped on the spot.
    game.runFor(0.45);
    EXPECT_TRUE(rig.moving());
    game.runFor(0.1);
    EXPECT_FALSE(rig.moving());
    EXPECT_NEAR((rig.transform().position() - goal).magnitude(), 0, 1e-3);
}

}  // namespace
}  // namespace bl::test
