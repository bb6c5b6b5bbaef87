// The game's peak memory: the gameplay scene with the window's renderer (offscreen at 1280x720)
// and the HUD drawn, while the bot plays the drug-person chase. The process's peak resident
// size (VmHWM) is reported; above 250 MB the benchmark fails. It is alone in its program, so
// nothing else run before it shows in the peak.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/window/gl_window.h"
#include "app/window/presenter.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/mission_bot.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1280, kHeight = 720;
constexpr double kLimitMb = 250;
bool overLimit = false;  // the program then exits 1, so scripts/bench fails

// The peak resident size of this process so far, in MB; 0 when it cannot be read.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

void gameplay_peak_memory(benchmark::State& state) {
    std::unique_ptr<bl::app::GlWindow> window = bl::app::GlWindow::open(
        bl::app::GlWindow::Mode::Offscreen, kWidth, kHeight, false, "bench");
    if (!window) {
        state.SkipWithError("no offscreen OpenGL ES context");
        return;
    }
    bl::app::Options o;
    o.headless = true;
    o.scene = "Gameplay";
    o.seedGiven = true;
    o.autoplay = {6};
    bl::app::GameSession session(o);
    bl::Engine& engine = session.engine();
    engine.log().setEchoLevel(bl::LogLevel::Error);
    engine.ui().setScreenSize({kWidth, kHeight});
    std::string error;
    bl::app::Presenter presenter;
    if (!session.begin(error) || !presenter.init(*window)) {
        state.SkipWithError("the gameplay scene or its renderer did not start");
        return;
    }
    game::MissionBot player(6);
    session.beforeFrame.push_back([&](std::int64_t) { player.think(engine); });
    // Roaming, the call and the start are stepped without drawing; every frame of the chase
    // and the end is drawn.
    for (int f = 0; f < 200 * 60 && !player.driving(); ++f)
        session.step(kFrame);
    presenter.draw(engine, kWidth, kHeight);
    for (auto _ : state) {
        session.step(kFrame);
        presenter.draw(engine, kWidth, kHeight);
        window->swap();
    }
    const double peak = peakResidentMb();
    state.counters["peak_rss_mb"] = peak;
    // The chase, its arrest scene and the complete panel were all drawn.
    state.counters["completed"] = player.outcome().completed;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads ? threads : "unset"));
    if (peak > kLimitMb) {
        overLimit = true;
        const std::string why =
            "peak resident memory " + std::to_string(static_cast<int>(peak)) + " MB, above 250 MB";
        state.SkipWithError(why.c_str());
    }
    session.shutdown();
}

}  // namespace

// 55 s: the chase, its arrest scene and the complete panel, all drawn.
BENCHMARK(gameplay_peak_memory)->Unit(benchmark::kMillisecond)->Iterations(3300);

int main(int argc, char** argv) {
    // Under llvmpipe each rasterizer thread bins frames of its own, 80 to 120 MB more over a
    // mission, memory a phone's GPU driver does not take from the game: the check runs the
    // rasterizer on the drawing thread unless LP_NUM_THREADS says otherwise.
    ::setenv("LP_NUM_THREADS", "0", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return overLimit ? 1 : 0;
}
