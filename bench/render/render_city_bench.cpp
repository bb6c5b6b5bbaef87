#include <benchmark/benchmark.h>

#include <string>

#include "bench/render/bench_city.h"
#include "bench/render/frame_loop.h"
#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace {

const char* const kLevels[] = {"Low", "Medium", "High"};

// The game's test city, with a camera over the car's spawn looking down the road.
void buildTestCity(bl::World& world) {
    content::CityOptions options;
    options.navMesh = false;
    content::buildCity(world, options);
    content::CityLayout::Spawn spawn = content::CityLayout::carSpawn();
    bl::Vector3 ahead = spawn.rotation * bl::Vector3::forward();
    bl::GameObject& eye = world.createObject("Camera");
    eye.addComponent<bl::Camera>().farClip = 700;
    eye.transform().setPosition(spawn.position - ahead * 12 + bl::Vector3{0, 8, 0});
    eye.transform().lookAt(spawn.position + ahead * 60);
}

// One frame of a city drawn offscreen at 1280x720 and waited for. The arguments are the
// graphics level (0 Low, where a first start ends up, 1 Medium, 2 High) and the city (0 this
// folder's table of 600 static renderers, 1 the game's test city).
void renderCity(benchmark::State& state, bool batching) {
    bl::Engine engine;
    engine.log().setEchoLevel(bl::LogLevel::Warning);
    if (state.range(1) == 0) {
        bl::bench::buildBenchCity(engine.world());
    } else {
        buildTestCity(engine.world());
    }
    engine.step(1.0 / 60);
    const char* level = kLevels[state.range(0)];
    bl::bench::drawFrames(state, engine, {{batching, bl::GraphicsSettings::forLevel(level)}});
    state.SetLabel(std::string(level) + (state.range(1) == 0 ? ", table city" : ", test city"));
    state.counters["renderers"] =
        static_cast<double>(engine.world().findObjectsOfType<bl::MeshRenderer>().size());
}

void render_city_ours(benchmark::State& state) {
    renderCity(state, true);
}

void render_city_baseline(benchmark::State& state) {
    renderCity(state, false);
}

}  // namespace

BENCHMARK(render_city_ours)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"level", "city"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(render_city_baseline)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"level", "city"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
