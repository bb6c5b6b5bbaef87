// Frames of the gameplay scene as the officer's camera sees it at the start:
// - with the scene's draw distance (ours: the cameras cull props, parked cars, traffic and road
//   markings by layer, and the far clip and sun shadows follow the device's memory) and
//   without it (baseline: every layer drawn to the far clip of 700 m);
// - the weather: night in the rain (ours) against noon in the dry (baseline), and the rain
//   alone at noon (ours) against the dry noon (baseline);
// - the passers-by: the city with its pedestrians (ours) and without (baseline);
// - the rain and the passers-by again in the frame at Low;
// - the whole frame a player gets at Low, the game run a frame before each drawing and the HUD
//   with the minimap drawn over it, at noon and at night.
// The pairs whose names end in _ours and _baseline differ in that one thing only.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/render/frame_loop.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/camera_culling.h"
#include "game/gameplay/graphs_control.h"
#include "game/state/keys.h"

namespace {

namespace Keys = game::Keys;

constexpr int kNoon = 12 * 60, kNight = 22 * 60 + 30;

struct Setup {
    int timeOfDay = kNoon;  // minutes since midnight
    int rain = 0;
    bool culling = true;
    int pedestrians = content::GameplaySceneDefaults::pedestrians;
    const char* level = "Medium";
    bool played = false;  // the game steps and the HUD is drawn, as the player sees it
};

void renderGameplay(benchmark::State& state, const Setup& setup) {
    bl::Engine engine;
    engine.log().setEchoLevel(bl::LogLevel::Error);
    engine.ui().setScreenSize({1280, 720});
    engine.application().setSystemMemorySize(static_cast<int>(state.range(0)));
    engine.store().setInt(Keys::TimeOfDay, setup.timeOfDay);
    engine.store().setInt(Keys::Rain, setup.rain);
    const int pedestrians = setup.pedestrians;
    engine.scenes().registerScene("Gameplay", 4, [pedestrians](bl::World& w) {
        content::GameplaySceneOptions options;
        options.pedestrians = pedestrians;
        content::buildGameplayScene(w, options);
    });
    engine.scenes().activateNow("Gameplay");
    if (!setup.culling) {
        for (game::CameraCulling* c : engine.world().findObjectsOfType<game::CameraCulling>(true))
            c->setEnabled(false);
        for (game::GraphsControl* g : engine.world().findObjectsOfType<game::GraphsControl>(true))
            g->gameObject().setActive(false);
    }
    // Past the draw distance's half second, with the traffic and the passers-by under way.
    for (int i = 0; i < 60; ++i)
        engine.step(1.0 / 60);
    bl::bench::drawFrames(
        state, engine,
        {{true, bl::GraphicsSettings::forLevel(setup.level)}, setup.played, setup.played});
    state.SetLabel(std::string(setup.level) + ", " + std::to_string(state.range(0)) + " MB");
}

void render_culling_ours(benchmark::State& state) {
    renderGameplay(state, {});
}

void render_culling_baseline(benchmark::State& state) {
    renderGameplay(state, {.culling = false});
}

void render_weather_ours(benchmark::State& state) {
    renderGameplay(state, {.timeOfDay = kNight, .rain = 1});
}

void render_weather_baseline(benchmark::State& state) {
    renderGameplay(state, {});
}

void render_rain_ours(benchmark::State& state) {
    renderGameplay(state, {.rain = 1, .played = true});
}

void render_rain_baseline(benchmark::State& state) {
    renderGameplay(state, {.played = true});
}

void render_pedestrians_ours(benchmark::State& state) {
    renderGameplay(state, {.played = true});
}

void render_pedestrians_baseline(benchmark::State& state) {
    renderGameplay(state, {.pedestrians = 0, .played = true});
}

// The same two pairs in the Low frame, where the rest of the frame costs less.
void render_rain_low_ours(benchmark::State& state) {
    renderGameplay(state, {.rain = 1, .level = "Low", .played = true});
}

void render_rain_low_baseline(benchmark::State& state) {
    renderGameplay(state, {.level = "Low", .played = true});
}

void render_pedestrians_low_ours(benchmark::State& state) {
    renderGameplay(state, {.level = "Low", .played = true});
}

void render_pedestrians_low_baseline(benchmark::State& state) {
    renderGameplay(state, {.pedestrians = 0, .level = "Low", .played = true});
}

// The second argument is the hour: 0 noon, 1 night.
void render_played_low(benchmark::State& state) {
    renderGameplay(
        state, {.timeOfDay = state.range(1) == 0 ? kNoon : kNight, .level = "Low", .played = true});
}

}  // namespace

// The standard device's memory, timed by the wall clock (the GPU's work included).
#define GAMEPLAY_FRAME(fn) \
    BENCHMARK(fn)->Arg(6144)->ArgName("memory")->Unit(benchmark::kMillisecond)->UseRealTime()
// A played frame changes as the game runs, so every repetition draws the same two seconds of
// it: repetitions then differ by the machine alone, and a pair compares the same frames.
constexpr int kPlayedFrames = 120;
#define PLAYED_FRAME(fn) GAMEPLAY_FRAME(fn)->Iterations(kPlayedFrames)

GAMEPLAY_FRAME(render_weather_ours);
GAMEPLAY_FRAME(render_weather_baseline);
PLAYED_FRAME(render_rain_ours);
PLAYED_FRAME(render_rain_baseline);
PLAYED_FRAME(render_pedestrians_ours);
PLAYED_FRAME(render_pedestrians_baseline);
PLAYED_FRAME(render_rain_low_ours);
PLAYED_FRAME(render_rain_low_baseline);
PLAYED_FRAME(render_pedestrians_low_ours);
PLAYED_FRAME(render_pedestrians_low_baseline);
BENCHMARK(render_played_low)
    ->ArgsProduct({{6144}, {0, 1}})
    ->ArgNames({"memory", "night"})
    ->Iterations(kPlayedFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(render_culling_ours)
    ->Arg(2048)
    ->Arg(6144)
    ->ArgName("memory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(render_culling_baseline)
    ->Arg(2048)
    ->Arg(6144)
    ->ArgName("memory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
