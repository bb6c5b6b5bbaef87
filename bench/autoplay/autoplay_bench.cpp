// The bot's cost and the gameplay scene at its busiest.
//
// autoplay_ours / autoplay_baseline: game seconds simulated per CPU second while the bot plays
// the drug-person chase headless from roaming to its reward (its thinking timed on its own as
// think_share), against the same session stepped for as many frames with no input.
//
// autoplay_helicopter_ours / autoplay_helicopter_baseline: the same for the getaway van, a
// helicopter chase reached from the motorbike (two calls, the restart, the flight and the
// missiles): the bot's thinking there walks the missiles' line and casts rays.
//
// gameplay_frame_full: one frame of the gameplay scene with the chase under way: 40 traffic
// cars, the fleeing car, the escort helicopter, the enemy units and the HUD.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/game_session.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/autoplay/mission_bot.h"
#include "game/gameplay/game_controller.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"

namespace {

using game::GameController;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMission = 6;
// From the start in the city to the complete panel of the drug-person chase, about 125 s.
constexpr int kMissionFrames = 130 * 60;
constexpr int kHelicopterMission = 12;
// From the start to the getaway van's complete panel, about 150 s.
constexpr int kHelicopterFrames = 160 * 60;

std::unique_ptr<bl::app::GameSession> autoplaySession(int mission) {
    bl::app::Options o;
    o.headless = true;
    o.scene = "Gameplay";
    o.seedGiven = true;
    o.autoplay = {mission};
    auto session = std::make_unique<bl::app::GameSession>(o);
    session->engine().log().setEchoLevel(bl::LogLevel::Error);
    std::string error;
    if (!session->begin(error)) return nullptr;
    return session;
}

void autoplayRun(benchmark::State& state, bool bot, int mission = kMission,
                 int frames = kMissionFrames) {
    double gameSeconds = 0, thinking = 0, stepping = 0;
    int won = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = autoplaySession(mission);
        if (!session) {
            state.SkipWithError("the gameplay scene did not start");
            return;
        }
        game::MissionBot player(mission);
        bl::Engine& engine = session->engine();
        if (bot) {
            session->beforeFrame.push_back([&](std::int64_t) {
                const auto t0 = std::chrono::steady_clock::now();
                player.think(engine);
                thinking +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            });
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f)
            session->step(kFrame);
        stepping += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += frames * kFrame;
        state.PauseTiming();
        won += player.outcome().won();
        session->shutdown();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    if (bot) {
        // The share of the frames' time the bot spent thinking.
        state.counters["think_share"] = stepping > 0 ? thinking / stepping : 0;
        state.counters["won"] = won;
    }
}

void autoplay_ours(benchmark::State& state) {
    autoplayRun(state, true);
}
void autoplay_baseline(benchmark::State& state) {
    autoplayRun(state, false);
}
void autoplay_helicopter_ours(benchmark::State& state) {
    autoplayRun(state, true, kHelicopterMission, kHelicopterFrames);
}
void autoplay_helicopter_baseline(benchmark::State& state) {
    autoplayRun(state, false, kHelicopterMission, kHelicopterFrames);
}

void gameplay_frame_full(benchmark::State& state) {
    bl::Engine engine;
    engine.log().setEchoLevel(bl::LogLevel::Error);
    engine.scenes().registerScene("Gameplay", 4, [](bl::World& world) {
        content::GameplaySceneOptions options;
        options.trafficCars = 40;
        content::buildGameplayScene(world, options);
    });
    engine.scenes().activateNow("Gameplay");
    game::MissionBot player(kMission);
    // The bot plays up to the chase.
    for (int f = 0; f < 200 * 60 && !player.driving(); ++f) {
        player.think(engine);
        engine.step(kFrame);
    }
    GameController* game = GameController::instance.get();
    if (!player.driving() || !game || !game->Spawner) {
        state.SkipWithError("the bot did not reach the chase");
        return;
    }
    // The game puts the traffic away while a mission runs; here it drives on through it.
    int traffic = 0;
    for (const auto& car : game->Spawner->cars()) {
        if (!car) continue;
        car->gameObject().setActive(true);
        ++traffic;
    }
    for (int f = 0; f < 60; ++f) {
        player.think(engine);
        engine.step(kFrame);
    }
    for (auto _ : state) {
        player.think(engine);
        engine.step(kFrame);
    }
    state.counters["traffic_cars"] = traffic;
    state.counters["chasing"] = player.driving();
    state.counters["objects"] = static_cast<double>(engine.world().objects().size());
}

}  // namespace

BENCHMARK(autoplay_ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(autoplay_baseline)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(autoplay_helicopter_ours)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(autoplay_helicopter_baseline)->Unit(benchmark::kMillisecond)->Iterations(2);
// The chase lasts about 10 s of game time once caught up: 400 frames stay within it.
BENCHMARK(gameplay_frame_full)->Unit(benchmark::kMillisecond)->Iterations(400);

BENCHMARK_MAIN();
