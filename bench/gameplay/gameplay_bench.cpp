// One frame of the gameplay scene as the game plays it: the whole city with its traffic, the
// officer on foot, and the same with the player driving the police car up the avenue.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/gameplay/game_controller.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<bl::Engine> gameplayEngine(bool driving) {
    auto engine = std::make_unique<bl::Engine>();
    engine->log().setEchoLevel(bl::LogLevel::Error);
    engine->scenes().registerScene("Gameplay", 4, content::buildGameplay);
    engine->scenes().activateNow("Gameplay");
    for (int i = 0; i < 60; ++i)
        engine->step(kFrame);
    if (driving) {
        GameController& game = *GameController::instance;
        game.CharPlayer->transform().setPosition(game.players[0]->transform().position() +
                                                 bl::Vector3{2.3f, 0, 0});
        for (int i = 0; i < 5; ++i)
            engine->step(kFrame);
        game.EnterAfterAd();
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
