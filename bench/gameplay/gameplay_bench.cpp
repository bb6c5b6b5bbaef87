// One frame of the gameplay scene as the game plays it: the whole city with its traffic and the
// officer on foot; and the player driving the police car with its siren on in the first race,
// three computer drivers beside him and 40 traffic cars about the city.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/vehicles/my_siren.h"

namespace {

using game::GameController;
namespace Keys = game::Keys;
using game::SaveData;

constexpr double kFrame = 1.0 / 60.0;

constexpr int kTrafficCars = 40;

std::unique_ptr<bl::Engine> gameplayEngine(bool driving) {
    auto engine = std::make_unique<bl::Engine>();
    engine->log().setEchoLevel(bl::LogLevel::Error);
    engine->scenes().registerScene("Gameplay", 4, [driving](bl::World& w) {
        content::GameplaySceneOptions options;
        if (driving) options.trafficCars = kTrafficCars;
        content::buildGameplayScene(w, options);
    });
    if (driving) {
        // The first race: the player in the police car on the grid, the racers beside him.
        engine->store().setInt(Keys::Mode, 1);
        SaveData::instance->CurrentLevel = 1;
    }
    engine->scenes().activateNow("Gameplay");
    for (int i = 0; i < 60; ++i)
        engine->step(kFrame);
    if (driving) {
        GameController& game = *GameController::instance;
        // The race leaves the traffic in the city; here it drives on as well.
        for (const bl::Ref<bl::GameObject>& car : game.EnvirnmentCars) {
            if (car) car->setActive(true);
        }
        if (game::MySiren* siren = game::MySiren::Instace.get()) siren->SirenChange();
        engine->input().setAxis("Vertical", 0.6f);
    }
    for (int i = 0; i < 60; ++i)
        engine->step(kFrame);
    return engine;
}

void gameplayFrame(benchmark::State& state, bool driving) {
    auto engine = gameplayEngine(driving);
    for (auto _ : state)
        engine->step(kFrame);
    state.counters["objects"] = static_cast<double>(engine->world().objects().size());
    if (driving && GameController::instance) {
        state.counters["in_car"] = GameController::instance->inCar() ? 1 : 0;
    }
    SaveData::instance->CurrentLevel = 1;
    engine->store().setInt(Keys::Mode, 0);
}

void gameplay_frame_on_foot(benchmark::State& state) {
    gameplayFrame(state, false);
}
void gameplay_frame_driving(benchmark::State& state) {
    gameplayFrame(state, true);
}

}  // namespace

BENCHMARK(gameplay_frame_on_foot)->Unit(benchmark::kMillisecond);
BENCHMARK(gameplay_frame_driving)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
