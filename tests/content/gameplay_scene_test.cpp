/*
 * Checks the assembled gameplay scene against what the game code expects to find in it. Most tests
 * use the InGameplay fixture, reaching objects by path through scene and the controller's fields
 * through gc, and look at components, places, panels and HUD rectangles. One drives the touch
 * controls over time and reads what reaches the car package. The last starts from the mode
 * selection instead and plays its way into the scene.
 */
#include <gtest/gtest.h>

#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_places.h"
#include "content/scenes/level_selection_scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/state/boat_handler.h"
#include "game/vehicles/helicopter_stats.h"
#include "packages/carphysics/car_physics.h"
#include "packages/motorbike/bike_controller.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::bikeHandler;
using game::BoatHandler;
using game::Game_Dialogues;
using game::GameController;
using game::PlayerStats;
namespace {

using GameplaySceneContents = InGameplay;

TEST_F(GameplaySceneContents, PlayersFollowTheGaragesOrderWithMotorbikesAtOneThreeAndFive) {
    ASSERT_GE(gc->players.size(), 9u);
    int cars = 0, bikes = 0;
    for (std::size_t i = 0; i < gc->players.size(); ++i) {
        GameObject& v = *gc->players[i];
        // Game code picks vehicles by index, so a car in a bike's slot would lack the components
        // looked for. Each slot must have one kind's controller and handler and neither of the
        // other's.
        const bool bike = i == 1 || i == 3 || i == 5;
        EXPECT_EQ(v.getComponent<motorbike::BikeController>() != nullptr, bike) << "vehicle " << i;
        EXPECT_EQ(v.getComponent<carphysics::CarController>() != nullptr, !bike) << "vehicle " << i;
        EXPECT_EQ(v.getComponent<bikeHandler>() != nullptr, bike) << "vehicle " << i;
        EXPECT_EQ(v.getComponent<PlayerStats>() != nullptr, !bike) << "vehicle " << i;
        (bike ? bikes : cars) += 1;
    }
    // At least 9 vehicles less the 3 motorbikes leaves 6 cars or more.
    EXPECT_GE(cars, 6);
    EXPECT_EQ(bikes, 3);
}

TEST_F(GameplaySceneContents, EveryVehicleKindAndTheOfficerAreDrawnAsTheirModel) {
    auto modelOf = [&](std::string_view path) {
        auto* r = scene.object(path).getComponent<MeshRenderer>();
        // A missing renderer gives a readable mismatch in place of a null dereference.
        return r ? r->model : std::string("(none)");
    };
    EXPECT_EQ(modelOf("PoliceCar/Body"), "police_car");
    EXPECT_EQ(modelOf("PoliceBike/Lean/Body"), "motorbike");
    EXPECT_EQ(modelOf("Helicopter/Body"), "helicopter");
    EXPECT_EQ(modelOf("PoliceBoat1/Body"), "boat");
    EXPECT_EQ(modelOf("CharPlayer/Model"), "police_officer");
    EXPECT_EQ(modelOf("CharPlayer/PetBuddy"), "dog");
}

TEST_F(GameplaySceneContents, TheHelicopterStandsOnItsPadAndTheBoatsAtTheirBerths) {
    const Vector3 pad = content::CityLayout::helipad().center;
    const Vector3 heli = gc->HelicopterModel->transform().position();
    // Measured in the ground plane only; the height above the pad is not checked.
    EXPECT_LT(std::hypot(heli.x - pad.x, heli.z - pad.z), 1);
    // Fatal, since the loop below indexes all four entries.
    ASSERT_EQ(gc->BoatTransformAfterExit.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Object names count from 1, ids and exit places from 0: PoliceBoat1 has BoatId 0 and goes
        // with BoatTransformAfterExit[0].
        GameObject& boat = scene.object("PoliceBoat" + std::to_string(i + 1));
        EXPECT_EQ(boat.getComponent<BoatHandler>()->BoatId, i);
        EXPECT_TRUE(content::CityLayout::inHarbour(boat.transform().position()));
        // Exactly 0: the boat starts at the very place it is put back to after an exit, with no
        // tolerance.
        EXPECT_EQ(Vector3::distance(boat.transform().position(),
                                    gc->BoatTransformAfterExit[i]->transform().position()),
                  0);
        // The officer steps off on the quay, not into the water.
        const Vector3 dock =
            boat.getComponent<BoatHandler>()->OnExitCharactor->transform().position();
        EXPECT_FALSE(content::CityLayout::inHarbour(dock)) << "boat " << i;
    }
}

TEST_F(GameplaySceneContents, ThePanelsAndCountersOfTheControllerAreAllThere) {
    const Game_Dialogues& d = gc->Game_Elements;
    // The loop takes the fields' addresses, so it checks the controller's own references and
    // copies none. A null one means the scene never filled it in.
    for (const auto* o :
         {&d.PauseMenu, &d.LoadingScreen, &d.Timer, &d.levelFailedText, &d.LevelFailed}) {
        EXPECT_TRUE(*o);
    }
    EXPECT_TRUE(d.Timer_txt && d.objectiveText);
    for (const auto* t : {&gc->NOSValue, &gc->RemainingNose, &gc->JUMPValue, &gc->rampText,
                          &gc->BikeJumpText, &gc->BikeRampText}) {
        EXPECT_TRUE(*t);
    }
    EXPECT_TRUE(gc->SpikeStrip && gc->BikeSpikeStripike && gc->volumeSlider && gc->CarRestBtn);
    EXPECT_EQ(gc->controls.size(), 3u);
    EXPECT_TRUE(scene.health().RepairPanel && scene.health().failPanel &&
                scene.health().HealthBarFiller);
    // Searches the log for a complaint about a key with nothing to bind to.
    EXPECT_FALSE(game.logged("to bind a key to"));
    // Vehicle panels wait hidden; the player starts on foot with the on-foot HUD.
    EXPECT_FALSE(d.PauseMenu->activeSelf());
    EXPECT_FALSE(gc->RccCanvas->activeSelf());
    EXPECT_TRUE(game.engine().ui().visible(*gc->TpsCanvas));
    EXPECT_EQ(Camera::main(game.world()), gc->CharCam.get());
    // Places and rays across the city are far apart, so the on-foot camera must see beyond 300.
    EXPECT_GT(gc->CharCam->farClip, 300);
}

TEST_F(GameplaySceneContents, OnFootControlsSitUnderTheThumbsAndCountersAlongTheTop) {
    UiSystem& ui = game.engine().ui();
    auto rect = [&](std::string_view path) {
        return ui.canvasRect(*scene.object(path).getComponent<RectTransform>());
    };
    EXPECT_LT(rect("TpsCanvas/MoveStick").center().x, 640);
    // Canvas y grows downwards: the thumbs' controls lie beyond 360 and the counters along the top
    // stay under 120.
    EXPECT_GT(rect("TpsCanvas/MoveStick").center().y, 360);
    EXPECT_GT(rect("TpsCanvas/JumpButton").center().x, 640);
    EXPECT_GT(rect("TpsCanvas/JumpButton").center().y, 360);
    EXPECT_LT(rect("TopHud/Cash").center().y, 120);
    EXPECT_LT(rect("TopHud/PauseButton").center().y, 120);
    EXPECT_GE(rect("TpsCanvas/JumpButton").width, 120);
}

TEST_F(GameplaySceneContents, TheCarsTouchPedalsAndSteeringFeedThePackage) {
    scene.enterCar();
    UiSystem& ui = game.engine().ui();
    auto& package = scene.package();
    GameObject& gas =
        scene.object("VehicleHud/RccCanvas/MobileController/ArrowControls/Accelerate");
    GameObject& right =
        scene.object("VehicleHud/RccCanvas/MobileController/ArrowControls/SteerRight");
    // Fatal: with a press that missed, none of the readings below would mean anything.
    ASSERT_TRUE(ui.press(gas));
    ASSERT_TRUE(ui.press(right));
    game.step(1);
    // The pedal comes in over a fifth of a second and goes the same way; the arrows are on or off.
    EXPECT_GT(package.playerInputs(game.engine()).throttle, 0);
    // With a full travel of 0.2 s, under 0.2 after one step means the step was shorter than 0.04
    // s. The same bound, mirrored, gives the 0.8 after the release.
    EXPECT_LT(package.playerInputs(game.engine()).throttle, 0.2f);
    EXPECT_FLOAT_EQ(package.playerInputs(game.engine()).steer, 1);
    // Together with the step already taken this outlasts the pedal's travel, so the throttle must
    // have reached exactly its end.
    game.runFor(0.2);
    EXPECT_FLOAT_EQ(package.playerInputs(game.engine()).throttle, 1);
    ui.release(gas);
    ui.release(right);
    game.step(1);
    EXPECT_GT(package.playerInputs(game.engine()).throttle, 0.8f);
    EXPECT_FLOAT_EQ(package.playerInputs(game.engine()).steer, 0);
    game.runFor(0.2);
    EXPECT_FLOAT_EQ(package.playerInputs(game.engine()).throttle, 0);

    // From here the steering comes from the wheel's axis. No step is run between setting the axis
    // and reading the input, so the value must come through at once.
    gc->control_Change(1);
    game.engine().input().setAxis("SteeringWheel", -0.5f);
    EXPECT_FLOAT_EQ(package.playerInputs(game.engine()).steer, -0.5f);
    game.engine().input().setAxis("SteeringWheel", 0);
}

// Does not use the fixture, which starts in the gameplay scene already. It makes its own game,
// adds the mode page as a scene and opens that first.
TEST(MainMenuScene, PlayFromTheModeSelectionLoadsTheGameplayScene) {
    HeadlessGame game;
    GameplayScene scene(game);
    game.engine().scenes().registerScene("Modes", 9, content::buildLevelSelection);
    game.engine().scenes().activateNow("Modes");
    game.step(2);
    ASSERT_TRUE(game.click("ModeCanvas/ModePage/ModeSelection/Mode2/PlayButton"));
    // The click does not have to switch scenes at once; the load has 3.2 s of game time to finish.
    game.runFor(3.2);
    EXPECT_EQ(game.engine().scenes().activeScene().name, "Gameplay");
    // The scene's name alone would not show that its controller came up with it.
    EXPECT_NE(GameController::instance, nullptr);
}

}  // namespace
}  // namespace bl::test
