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

// Seconds on a steady clock.
double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of CPU this thread has used.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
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
    // The game's own loop: the frame handed over last is drawn by the rasteriser while the game
    // steps and lays out the next interface; then glFinish waits for that frame whole (where
    // the window shows it) and the next is handed over. Each iteration counts one frame drawn
    // to the last pixel.
    double ahead = 0, waited = 0, world = 0, interface = 0;  // wall seconds, summed
    auto prepare = [&] {
        const double t = wallSeconds();
        if (setup.stepped) engine.step(1.0 / 60);
        if (setup.interface) presenter.layOutInterface(engine, kWidth, kHeight);
        ahead += wallSeconds() - t;
    };
    auto draw = [&] {
        const double t0 = wallSeconds();
        if (setup.interface) {
            presenter.drawWorld(engine, kWidth, kHeight);
        } else {
            scene.render(engine, kWidth, kHeight);
            glFlush();
        }
        const double t1 = wallSeconds();
        if (setup.interface) presenter.drawInterface();
        world += t1 - t0;
        interface += wallSeconds() - t1;
    };
    auto wait = [&] {
        const double t = wallSeconds();
        glFinish();
        waited += wallSeconds() - t;
    };
    prepare();
    draw();
    ahead = waited = world = interface = 0;
    const double cpuStart = processCpuSeconds(), threadStart = threadCpuSeconds();
    for (auto _ : state) {
        prepare();
        wait();
        draw();
    }
    const double cpuSeconds = processCpuSeconds() - cpuStart;
    const double threadSeconds = threadCpuSeconds() - threadStart;
    glFinish();
    const double perFrame =
        1e3 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const app::RenderStats& s = scene.stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["instances"] = static_cast<double>(s.instances);
    state.counters["culled"] = s.culled;
    state.counters["particles"] = static_cast<double>(s.particles);
    // The CPU time of every thread per frame: less swayed than the wall clock by other work on
    // the machine, as time spent waiting for a core does not count.
    state.counters["cpu_ms"] = cpuSeconds * perFrame;
    // Where the game's thread spends the frame (wall ms): stepping and laying out while the
    // frame before is drawn, waiting for it, handing over the world and the interface; and its
    // CPU time alone (the rest of cpu_ms is the rasteriser's threads).
    state.counters["ahead_ms"] = ahead * perFrame;
    state.counters["wait_ms"] = waited * perFrame;
    state.counters["world_ms"] = world * perFrame;
    state.counters["interface_ms"] = interface * perFrame;
    state.counters["game_cpu_ms"] = threadSeconds * perFrame;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bl::bench
