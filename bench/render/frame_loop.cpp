#include "bench/render/frame_loop.h"

#include <algorithm>
#include <ctime>
#include <memory>

#include "app/render/gl.h"
#include "app/window/gl_window.h"
#include "app/window/presenter.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace bl::bench {

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// Seconds of CPU the whole process has used: the game's thread and the software rasteriser's.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

void drawFrames(benchmark::State& state, Engine& engine, const FrameSetup& setup) {
    std::unique_ptr<app::GlWindow> window =
        app::GlWindow::open(app::GlWindow::Mode::Offscreen, kWidth, kHeight, false, "bench");
    if (!window) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    engine.ui().setScreenSize({kWidth, kHeight});
    app::Presenter presenter;
    const bool ready = setup.interface ? presenter.init(*window) : presenter.scene().init();
    if (!ready) {
        state.SkipWithError("the renderer's shaders did not build");
        return;
    }
    app::SceneRenderer& scene = presenter.scene();
    scene.setOptions(setup.options);
    auto frame = [&] {
        if (setup.stepped) engine.step(1.0 / 60);
        if (setup.interface) {
            presenter.draw(engine, kWidth, kHeight);
        } else {
            scene.render(engine, kWidth, kHeight);
        }
        glFinish();
    };
    frame();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state)
        frame();
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    const app::RenderStats& s = scene.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = static_cast<double>(s.instances);
    state.counters["culled"] = s.culled;
    state.counters["particles"] = static_cast<double>(s.particles);
    // The CPU time of every thread per frame: less swayed than the wall clock by other work on
    // the machine, as time spent waiting for a core does not count.
    state.counters["cpu_ms"] =
        cpuSeconds * 1e3 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bl::bench
