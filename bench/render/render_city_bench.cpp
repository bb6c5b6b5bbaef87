#include <benchmark/benchmark.h>

#include <memory>

#include "app/render/gl.h"
#include "app/render/scene_renderer.h"
#include "app/window/gl_window.h"
#include "bench/render/bench_city.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_system.h"

namespace {

using bl::app::GlWindow;
using bl::app::SceneRenderer;

constexpr int kWidth = 1280, kHeight = 720;
const char* const kLevels[] = {"Low", "Medium", "High"};

// One frame of the city drawn offscreen at 1280x720 and waited for, so the figure is the
// whole cost of the frame, GPU included. The argument is the graphics level: 0 Low (where a
// first start ends up), 1 Medium, 2 High.
void renderCity(benchmark::State& state, bool batching) {
    std::unique_ptr<GlWindow> window =
        GlWindow::open(GlWindow::Mode::Offscreen, kWidth, kHeight, false, "bench");
    if (!window) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    bl::Engine engine;
    engine.log().setEchoLevel(bl::LogLevel::Warning);
    engine.ui().setScreenSize({kWidth, kHeight});
    bl::bench::buildBenchCity(engine.world());
    engine.step(1.0 / 60);
    SceneRenderer renderer;
    if (!renderer.init()) {
        state.SkipWithError("the renderer's shaders did not build");
        return;
    }
    const char* level = kLevels[state.range(0)];
    renderer.setOptions({batching, bl::GraphicsSettings::forLevel(level)});
    renderer.render(engine, kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        renderer.render(engine, kWidth, kHeight);
        glFinish();
    }
    state.SetLabel(level);
    const bl::app::RenderStats& s = renderer.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["renderers"] =
        static_cast<double>(engine.world().findObjectsOfType<bl::MeshRenderer>().size());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void render_city_ours(benchmark::State& state) {
    renderCity(state, true);
}

void render_city_baseline(benchmark::State& state) {
    renderCity(state, false);
}

}  // namespace

BENCHMARK(render_city_ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(render_city_baseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
