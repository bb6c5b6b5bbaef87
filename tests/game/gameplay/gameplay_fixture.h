#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/character/char_stats.h"
#include "game/character/health_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/bike_handler.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "tests/support/headless_game.h"

namespace bl::test {

// The gameplay scene as the game builds it, on the test city without its drawing, navigation
// mesh or traffic, loaded through the scene manager like the real one (with a bare main menu
// to go back to). Saved values set before build() are what the scene starts from.
class GameplayScene {
  public:
    explicit GameplayScene(HeadlessGame& game) : game_(game) {
        SceneManager& scenes = game.engine().scenes();
        scenes.registerScene("MainMenu", 1, [](World& w) { w.createObject("MenuPage"); });
        scenes.registerScene("Gameplay", 4, [](World& w) {
            content::GameplaySceneOptions options;
            options.renderers = false;
            options.navMesh = false;
            options.trafficCars = 0;
            content::buildGameplayScene(w, options);
        });
    }

    KeyValueStore& store() { return game_.engine().store(); }

    // Builds the scene and runs its first frames (start, the first physics steps).
    void build() {
        game_.engine().scenes().activateNow("Gameplay");
        game_.step(3);
    }

    GameController& controller() { return *GameController::instance; }
    CharStats& officer() { return *CharStats::instance; }
    HealthManager& health() { return *HealthManager::Instance(); }
    carphysics::CarPhysics& package() { return carphysics::CarPhysics::of(game_.engine()); }
    GameObject& object(std::string_view path) { return game_.object(path); }
    bool active(std::string_view path) { return object(path).activeInHierarchy(); }
    float timeScale() { return game_.engine().time().timeScale(); }

    // Puts the officer at `at` (a zone) and lets the physics notice.
    void walkTo(Vector3 at) {
        GameObject& officer = *controller().CharPlayer;
        auto* body = officer.getComponent<Rigidbody>();
        body->setPosition(at);
        body->setVelocity({});
        game_.step(3);
    }
    void walkTo(std::string_view path) { walkTo(object(path).transform().position()); }
    // The officer far from every vehicle.
    void walkAway() { walkTo(Vector3{60, 0.2f, -100}); }

    // Walks to the car's zone and presses the on-screen button.
    void enterCar(std::string_view car = "PoliceCar") {
        walkTo(std::string(car) + "/GetOutPos");
        ASSERT_TRUE(game_.click("TpsCanvas/EnterCarButton")) << "no entry button at " << car;
        game_.step(1);
    }
    void enterBike(std::string_view bike = "PoliceBike") {
        walkTo(std::string(bike) + "/GetOutPosition");
        ASSERT_TRUE(game_.click("TpsCanvas/EnterBikeButton")) << "no ride button at " << bike;
        game_.step(1);
    }

    carphysics::CarController& car(std::string_view name = "PoliceCar") {
        return *object(name).getComponent<carphysics::CarController>();
    }
    PlayerStats& stats(std::string_view name = "PoliceCar") {
        return *object(name).getComponent<PlayerStats>();
    }
    // Sets a vehicle moving straight ahead at `kmh`.
    void moveAt(GameObject& vehicle, float kmh) {
        vehicle.getComponent<Rigidbody>()->setVelocity(vehicle.transform().forward() *
                                                       (kmh / 3.6f));
    }

  private:
    HeadlessGame& game_;
};

// A test that starts in the gameplay scene, built from the saved values as they stand.
class InGameplay : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.build();
        gc = &scene.controller();
    }
    HeadlessGame game;
    GameplayScene scene{game};
    GameController* gc = nullptr;
};

}  // namespace bl::test
