// One frame of the gameplay scene drawn as the officer's camera sees it at the start, with the
// scene's draw distance (ours: the cameras cull props, parked cars, traffic and road markings
// by layer, and the far clip and sun shadows follow the device's memory) and without it
// (baseline: the same scene with every layer drawn to the far clip of 700 m). And the cost of
// the weather: the same frame at night in the rain (ours) against noon in the dry (baseline).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/render/gl.h"
#include "app/render/scene_renderer.h"
#include "app/window/gl_window.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/camera_culling.h"
#include "game/gameplay/graphs_control.h"
#include "game/state/keys.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Weather {
    int timeOfDay;  // minutes since midnight
    int rain;
};
constexpr Weather kNoonDry{12 * 60, 0};

void renderGameplay(benchmark::State& state, bool culling, Weather weather = kNoonDry) {
    std::unique_ptr<bl::app::GlWindow> window = bl::app::GlWindow::open(
        bl::app::GlWindow::Mode::Offscreen, kWidth, kHeight, false, "bench");
    if (!window) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    bl::Engine engine;
    engine.log().setEchoLevel(bl::LogLevel::Error);
    engine.ui().setScreenSize({kWidth, kHeight});
    engine.application().setSystemMemorySize(static_cast<int>(state.range(0)));
    engine.store().setInt(Keys::TimeOfDay, weather.timeOfDay);
    engine.store().setInt(Keys::Rain, weather.rain);
    engine.scenes().registerScene("Gameplay", 4, content::buildGameplay);
    engine.scenes().activateNow("Gameplay");
    if (!culling) {
        for (game::CameraCulling* c : engine.world().findObjectsOfType<game::CameraCulling>(true))
            c->setEnabled(false);
        for (game::GraphsControl* g : engine.world().findObjectsOfType<game::GraphsControl>(true))
            g->gameObject().setActive(false);
    }
    // Past the draw distance's half second, with the traffic under way.
    for (int i = 0; i < 60; ++i)
        engine.step(1.0 / 60);
    bl::app::SceneRenderer renderer;
    if (!renderer.init()) {
        state.SkipWithError("the renderer's shaders did not build");
        return;
    }
    renderer.setOptions({true, bl::GraphicsSettings::forLevel("Medium")});
    renderer.render(engine, kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        renderer.render(engine, kWidth, kHeight);
        glFinish();
    }
    const bl::app::RenderStats& s = renderer.stats();
    state.SetLabel("Medium, " + std::to_string(state.range(0)) + " MB");
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = static_cast<double>(s.instances);
    state.counters["culled"] = s.culled;
    state.counters["particles"] = static_cast<double>(s.particles);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void render_culling_ours(benchmark::State& state) {
    renderGameplay(state, true);
}

void render_culling_baseline(benchmark::State& state) {
    renderGameplay(state, false);
}

void render_weather_ours(benchmark::State& state) {
    renderGameplay(state, true, {22 * 60 + 30, 1});
}

void render_weather_baseline(benchmark::State& state) {
    renderGameplay(state, true, kNoonDry);
}

}  // namespace

BENCHMARK(render_weather_ours)
    ->Arg(6144)
    ->ArgName("memory")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(render_weather_baseline)
    ->Arg(6144)
    ->ArgName("memory")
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
