#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/audio/audio_output.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/render/gl.h"
#include "app/window/gl_window.h"
#include "app/window/presenter.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace {

using bl::app::GlWindow;

constexpr int kWidth = 1280, kHeight = 720;

// A data folder of the benchmark's own, so a start reads and writes saves as a player's does.
std::filesystem::path dataFolder() {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("bluelight-startup-bench-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir);
    return dir;
}

void removeFolder(const std::filesystem::path& dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// The game's start as `bluelight --scene MainMenu` makes it, up to its first frame on the
// screen: the session (saves, services, every scene registered), the presenter (whose font
// atlas is drawn, or from the second start on read from the data folder, while the window
// opens), the window and its GL context, the renderer and
// interface, the sound device, the main menu built and one frame of it stepped, drawn and
// finished. The splash's 10 s are left out by starting at the menu, and the closing down after
// the frame is not timed.
void startup_ours(benchmark::State& state) {
    const std::filesystem::path data = dataFolder();
    bl::app::Options options;
    options.scene = "MainMenu";
    options.dataDir = data;
    options.seed = 1;
    options.seedGiven = true;
    options.offline = true;
    int frames = 0;
    for (auto _ : state) {
        auto session = std::make_unique<bl::app::GameSession>(options);
        session->engine().log().setEchoLevel(bl::LogLevel::Error);
        std::string error;
        if (!session->begin(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        auto presenter = std::make_unique<bl::app::Presenter>(session->fontCacheFile());
        std::unique_ptr<GlWindow> window =
            GlWindow::open(GlWindow::Mode::Offscreen, kWidth, kHeight, false, "bench");
        if (!window) {
            state.SkipWithError("no offscreen OpenGL ES context");
            break;
        }
        if (!presenter->init(*window)) {
            state.SkipWithError("the renderer did not start");
            break;
        }
        auto audio = std::make_unique<bl::app::AudioOutput>();
        session->engine().application().setHeadless(false);
        session->engine().ui().setScreenSize({kWidth, kHeight});
        session->step(1.0 / 60);
        presenter->draw(session->engine(), kWidth, kHeight);
        window->swap();
        glFinish();
        frames += session->engine().scenes().activeScene().name == "MainMenu";

        state.PauseTiming();
        session->shutdown();
        audio.reset();
        presenter.reset();
        window.reset();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["menu_frames"] = frames;
    removeFolder(data);
}

// The floor under any start: SDL's video and a GL ES context made, and one cleared frame
// presented and finished. Closing the window is not timed, as in the game's start.
void startup_baseline(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<GlWindow> window =
            GlWindow::open(GlWindow::Mode::Offscreen, kWidth, kHeight, false, "bench");
        if (!window) {
            state.SkipWithError("no offscreen OpenGL ES context");
            break;
        }
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.05f, 0.1f, 0.2f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->swap();
        glFinish();

        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(startup_ours)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(startup_baseline)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
