#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/character/char_stats.h"
#include "game/character/health_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/state/gameplay_events.h"
#include "game/vehicles/bike_handler.h"
#include "packages/analytics/cloud_analytics.h"
#include "packages/analytics/event_journal.h"
#include "packages/analytics/game_analytics.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "tests/support/headless_game.h"

namespace bl::test {

using game::CarRepaired;
using game::CarSwapAsked;
using game::CarUnlocked;
using game::CharStats;
using game::EventSubscriptions;
using game::GameController;
using game::GameplayEvents;
using game::HealthManager;
using game::MissionTimedOut;
using game::OfferClockSwitched;
using game::PetChosenOnPhone;
using game::PlayerStats;
using game::RepairPanelShown;
using game::StopZoneReached;
using game::TrafficCarWrecked;
using game::VehicleBoarded;
using game::VehicleLeft;
using game::VehicleMode;

// The gameplay scene as the game builds it, on the test city without its drawing, navigation
// mesh or traffic, loaded through the scene manager like the real one (with a bare main menu
// to go back to), with both analytics services writing to `journal` unless the test brought
// its own. Saved values set before build() are what the scene starts from.
class GameplayScene {
  public:
    // `trafficCars` drive about the city (none unless a test needs them).
    explicit GameplayScene(HeadlessGame& game,
                           std::shared_ptr<analytics::EventJournal> events = nullptr,
                           int trafficCars = 0)
        : journal(events ? std::move(events) : std::make_shared<analytics::EventJournal>()),
          game_(game) {
        SceneManager& scenes = game.engine().scenes();
        scenes.registerScene("MainMenu", 1, [](World& w) { w.createObject("MenuPage"); });
        scenes.registerScene("Gameplay", 4, [trafficCars](World& w) {
            content::GameplaySceneOptions options = content::GameplaySceneOptions::headless();
            options.trafficCars = trafficCars;
            content::buildGameplayScene(w, options);
        });
    }

    KeyValueStore& store() { return game_.engine().store(); }

    // The analytics events sent since `since` (a journal count), as "service:name".
    std::vector<std::string> sent(std::size_t since = 0) const {
        std::vector<std::string> out;
        const auto all = journal->events();
        for (std::size_t i = since; i < all.size(); ++i)
            out.push_back(all[i].service + ":" + all[i].name);
        return out;
    }
    std::shared_ptr<analytics::EventJournal> journal;

    // Builds the scene and runs its first frames (start, the first physics steps).
    void build() {
        // A fixture that brings its own analytics services (the ad tests) keeps them.
        Engine& e = game_.engine();
        if (!e.system<analytics::CloudAnalytics>()) {
            e.addSystem(std::make_unique<analytics::CloudAnalytics>(
                e, analytics::EventOutputs{journal, {}}));
            e.addSystem(std::make_unique<analytics::GameAnalytics>(
                e, analytics::EventOutputs{journal, {}}));
        }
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
    // A wall 1.5 m ahead of where a vehicle called by the phone would stand: no room for it.
    void blockPhoneSpot() {
        const Transform& spot = object("CharPlayer/PhoneSpawn").transform();
        GameObject& wall = game_.world().createObject("Wall");
        wall.transform().setPositionAndRotation(
            spot.position() + spot.forward() * 1.5f + Vector3{0, 1, 0}, spot.rotation());
        wall.addComponent<BoxCollider>().setSize({4, 2, 0.3f});
        Physics::syncTransforms();
    }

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

inline const char* modeName(VehicleMode mode) {
    switch (mode) {
        case VehicleMode::OnFoot:
            return "OnFoot";
        case VehicleMode::Car:
            return "Car";
        case VehicleMode::Motorbike:
            return "Motorbike";
        case VehicleMode::Helicopter:
            return "Helicopter";
        case VehicleMode::Boat:
            return "Boat";
    }
    return "?";
}

// Every notice published on the gameplay board while it lives, one line each in the order
// they came ("boarded Car", "left Boat", "offer clock off", ...).
class GameplayEventLog {
  public:
    explicit GameplayEventLog(Engine& engine) {
        GameplayEvents& b = GameplayEvents::of(engine);
        subs_.on<VehicleBoarded>(b, b.vehicleBoarded, [this](const VehicleBoarded& e) {
            lines.push_back(std::string("boarded ") + modeName(e.mode));
        });
        subs_.on<VehicleLeft>(b, b.vehicleLeft, [this](const VehicleLeft& e) {
            lines.push_back(std::string("left ") + modeName(e.mode));
        });
        subs_.on<CarRepaired>(b, b.carRepaired, [this](const CarRepaired& e) {
            lines.push_back(e.byVideo ? "car repaired by video" : "car repaired for cash");
        });
        subs_.on<CarUnlocked>(b, b.carUnlocked,
                              [this](const CarUnlocked&) { lines.push_back("car unlocked"); });
        subs_.on<RepairPanelShown>(b, b.repairPanelShown, [this](const RepairPanelShown&) {
            lines.push_back("repair panel");
        });
        subs_.on<OfferClockSwitched>(b, b.offerClockSwitched, [this](const OfferClockSwitched& e) {
            lines.push_back(e.running ? "offer clock on" : "offer clock off");
        });
        subs_.on<StopZoneReached>(b, b.stopZoneReached,
                                  [this](const StopZoneReached&) { lines.push_back("stop zone"); });
        subs_.on<TrafficCarWrecked>(b, b.trafficCarWrecked, [this](const TrafficCarWrecked&) {
            lines.push_back("traffic car wrecked");
        });
        subs_.on<CarSwapAsked>(b, b.carSwapAsked, [this](const CarSwapAsked& e) {
            swappedTo = e.car.get();
            lines.push_back("car swap");
        });
        subs_.on<PetChosenOnPhone>(b, b.petChosenOnPhone, [this](const PetChosenOnPhone& e) {
            lines.push_back("pet " + std::to_string(e.pet) + " chosen on the phone");
        });
        subs_.on<MissionTimedOut>(b, b.missionTimedOut,
                                  [this](const MissionTimedOut&) { lines.push_back("time-out"); });
    }

    std::size_t count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
    void clear() { lines.clear(); }

    std::vector<std::string> lines;
    GameObject* swappedTo = nullptr;

  private:
    EventSubscriptions subs_;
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
    GameplayEventLog events{game.engine()};
    GameController* gc = nullptr;
};

}  // namespace bl::test
