/*
 * Builds the gameplay scene without a window and checks the state it comes up in: which vehicles
 * stand where, the music volume, the control scheme and its panel. Saved values are written to the
 * scene's store before scene.build(), because the build is what turns them into vehicles, slider
 * positions and steering modes. The tests then read the controller, the store, the mixer and the
 * car package. Two parameter tables cover vehicle choice and control scheme, and the last test
 * changes the scheme through the menus instead.
 */
#include <gtest/gtest.h>

#include "content/frontend/police_fleet.h"
#include "content/gameplay/gameplay_places.h"
#include "engine/audio/audio.h"
#include "game/state/keys.h"
#include "packages/carphysics/car_physics.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::GameController;
namespace Keys = game::Keys;
namespace {

using content::GameplayPlaces;

// Straight-line distance including height, so an object hanging above its spawn point also fails a
// closeness check.
float distance(const GameObject& o, Vector3 p) {
    return Vector3::distance(o.transform().position(), p);
}

// One saved vehicle choice and the outcome expected from it. The three numbers are indices into
// the controller's players list: choosing 4 expects vehicle 4 at the car point and vehicle 1 at
// the bike point.
struct Placement {
    const char* name;
    int chosen;
    int atCarSpawn;   // the players index standing at the car spawn point
    int atBikeSpawn;  // and at the motorbike spawn point
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the struct's bytes.
void PrintTo(const Placement& c, std::ostream* os) {
    *os << c.name;
}

// The scene holds on to the game it is given, so game is declared first: it is then constructed
// before the scene and destroyed after it.
class StartPlacement : public ::testing::TestWithParam<Placement> {
  protected:
    HeadlessGame game;
    GameplayScene scene{game};
};

TEST_P(StartPlacement, ChosenVehicleAndOneOfTheOtherKindStandAtTheSpawnPoints) {
    const Placement& c = GetParam();
    scene.store().setInt(Keys::selectedPlayer, c.chosen);
    scene.build();
    GameController& gc = scene.controller();
    // An assertion that stops the test, since the lines below index the list with numbers as high
    // as 11.
    ASSERT_EQ(gc.players.size(), content::kFleetSize) << "every vehicle of the garage";
    EXPECT_LT(distance(*gc.players[c.atCarSpawn], GameplayPlaces::carSpawn().position), 0.5f);
    EXPECT_LT(distance(*gc.players[c.atBikeSpawn], GameplayPlaces::bikeSpawn().position), 0.5f);
    // Starts at 2 because vehicles 0 and 1 stay active whatever is chosen. With 4 chosen, 4 is
    // shown and 2, 3 and 5 onwards are hidden, while 0 is active without standing at a spawn
    // point.
    for (int i = 2; i < static_cast<int>(gc.players.size()); ++i) {
        const bool shown = i == c.atCarSpawn || i == c.atBikeSpawn;
        EXPECT_EQ(gc.players[i]->activeSelf(), shown) << "vehicle " << i;
    }
    EXPECT_TRUE(gc.players[0]->activeSelf());
    EXPECT_TRUE(gc.players[1]->activeSelf());
    // The player starts on foot.
    EXPECT_FALSE(gc.inCar() || gc.OnBike() || gc.InHelicopter() || gc.InBoat());
    EXPECT_TRUE(scene.active("CharPlayer"));
    EXPECT_TRUE(scene.active("TpsCam"));
}

// The choices cover both kinds of vehicle and an index outside the fleet: 42 ends up with the same
// pair as 0.
INSTANTIATE_TEST_SUITE_P(Gameplay, StartPlacement,
                         ::testing::Values(Placement{"CarZeroWithTheDefaultBike", 0, 0, 1},
                                           Placement{"CarFourWithTheDefaultBike", 4, 4, 1},
                                           Placement{"TheGaragesLastCar", 11, 11, 1},
                                           Placement{"BikeThreeWithTheLastCar", 3, 0, 3},
                                           Placement{"BikeOneWithTheLastCar", 1, 0, 1},
                                           Placement{"UnknownVehicleFallsBackToCarZero", 42, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Vehicle 1 remains active when bike 3 is chosen, so it must not share the spawn point with it.
// More than 3 units away shows that the build did not move it there.
TEST(GameplayStart, AChosenMotorbikeLeavesTheDefaultBikeWhereTheSceneHadIt) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.store().setInt(Keys::selectedPlayer, 3);
    scene.build();
    GameObject& bike = *scene.controller().players[1];
    EXPECT_GT(distance(bike, GameplayPlaces::bikeSpawn().position), 3);
}

// The fallback for 42 is covered by the placement table; here only the message naming the rejected
// index matters.
TEST(GameplayStart, UnknownVehicleIsLogged) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.store().setInt(Keys::selectedPlayer, 42);
    scene.build();
    EXPECT_TRUE(game.logged("no player vehicle 42"));
}

// Nothing is stored before the build, so the values read here are the ones the build itself
// supplies.
TEST(GameplayStart, StoresTheStartFlagAndAFullVolumeOnFirstPlay) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.build();
    EXPECT_EQ(scene.store().getInt(Keys::Cutscen), 1);
    EXPECT_FLOAT_EQ(scene.store().getFloat(Keys::musicVolume), 1.0f);
    EXPECT_FLOAT_EQ(scene.controller().volumeSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(scene.controller().MyCanvas->alpha, 1);
    EXPECT_FLOAT_EQ(scene.controller().MyCanvasTps->alpha, 1);
}

// Covers both directions: the stored 0.3 reaches slider and mixer during the build, then moving
// the slider to 0.75 reaches mixer and store.
TEST(GameplayStart, TheSavedVolumeComesBackOnTheSliderAndTheMixer) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.store().setFloat(Keys::musicVolume, 0.3f);
    scene.build();
    EXPECT_FLOAT_EQ(scene.controller().volumeSlider->value(), 0.3f);
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 0.3f);
    scene.controller().volumeSlider->setValue(0.75f);
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 0.75f);
    EXPECT_FLOAT_EQ(scene.store().getFloat(Keys::musicVolume), 0.75f);
}

struct Scheme {
    const char* name;
    int stored;
    int panelShown;  // -1: the panels stay as the scene has them
    carphysics::MobileController mode;
};

void PrintTo(const Scheme& c, std::ostream* os) {
    *os << c.name;
}

class ControlScheme : public ::testing::TestWithParam<Scheme> {};

TEST_P(ControlScheme, TheStoredSchemeShowsItsPanelAndSetsTheSteering) {
    const Scheme& c = GetParam();
    HeadlessGame game;
    GameplayScene scene(game);
    scene.store().setInt(Keys::cotrolset, c.stored);
    scene.build();
    GameController& gc = scene.controller();
    for (int i = 0; i < 3; ++i) {
        // With -1 all three panels are expected to be active, which is how the scene has them
        // before a scheme picks one.
        const bool expected = c.panelShown < 0 || i == c.panelShown;
        EXPECT_EQ(gc.controls[i]->activeSelf(), expected) << "panel " << i;
    }
    EXPECT_EQ(scene.package().mobileController(), c.mode);
    // The build leaves the stored number alone, even an unknown one: 5 steers with the arrows but
    // is still 5 afterwards.
    EXPECT_EQ(scene.store().getInt(Keys::cotrolset), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, ControlScheme,
    ::testing::Values(Scheme{"TouchArrows", 0, 0, carphysics::MobileController::Arrows},
                      Scheme{"SteeringWheel", 1, 1, carphysics::MobileController::SteeringWheel},
                      Scheme{"Tilt", 2, 2, carphysics::MobileController::Tilt},
                      Scheme{"UnknownLeavesThePanels", 5, -1,
                             carphysics::MobileController::Arrows}),
    [](const auto& info) { return std::string(info.param.name); });

// Each click is asserted because the next button lies on the panel that the click before it
// opened.
TEST(GameplayStart, TheSettingsButtonsSwitchTheSchemeAndSaveIt) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.build();
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    ASSERT_TRUE(game.click("GameDialogues/PauseMenu/Box/SettingsButton"));
    EXPECT_TRUE(scene.active("SettingsPanel"));
    ASSERT_TRUE(game.click("GameDialogues/SettingsPanel/Box/ControlsWHEEL"));
    EXPECT_TRUE(scene.controller().controls[1]->activeSelf());
    EXPECT_FALSE(scene.controller().controls[0]->activeSelf());
    // Read before the save button is pressed: picking the wheel already stores 1, and the save
    // button is checked only for leading back to the pause menu.
    EXPECT_EQ(scene.store().getInt(Keys::cotrolset), 1);
    ASSERT_TRUE(game.click("GameDialogues/SettingsPanel/Box/SettingsSaveButton"));
    EXPECT_TRUE(scene.active("PauseMenu"));
}

}  // namespace
}  // namespace bl::test
