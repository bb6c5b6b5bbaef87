#pragma once

#include <benchmark/benchmark.h>

#include "app/render/scene_renderer.h"

namespace bl {
class Engine;
}

namespace bl::bench {

// How the frames of a render benchmark are made.
struct FrameSetup {
    app::SceneRenderer::Options options;
    bool interface = false;  // the game's HUD (minimap included) over the world, as played
    bool stepped = false;    // the game runs a 1/60 s frame before each drawing, as played
};

// Draws `engine`'s world as its main camera sees it into an offscreen 1280x720 frame, again
// and again, waiting for each, so the figure is the frame's whole cost, GPU included. Sets the
// counters "draw_calls", "instances", "culled", "particles", "fps" and "cpu_ms" (the CPU time
// of the game's thread and the rasteriser's together, per frame). Skips the benchmark
// (with the reason) when there is no OpenGL ES context or the shaders do not build.
void drawFrames(benchmark::State& state, Engine& engine, const FrameSetup& setup);

}  // namespace bl::bench
