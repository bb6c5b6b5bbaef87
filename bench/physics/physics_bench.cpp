// The physics of the test city through the engine's layer, beside the same Bullet world stepped
// alone with the same inputs; and how the cost of raycast vehicles grows with their number.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "content/city/city_scenario.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/waypoint_container.h"

namespace {

constexpr double kStep = 0.02;
constexpr int kWarmUp = 150;
constexpr int kMeasured = 1500;  // 30 s of driving

std::unique_ptr<bl::Engine> cityEngine() {
    auto engine = std::make_unique<bl::Engine>();
    engine->log().setEchoLevel(bl::LogLevel::Error);
    content::CityScenarioOptions options;
    options.trafficCars = 40;
    options.aiCars = 10;
    options.playerCar = false;
    content::setUpCityScenario(*engine, options);
    content::runCityScenario(*engine, kWarmUp);
    return engine;
}

void physics_ours(benchmark::State& state) {
    auto engine = cityEngine();
    auto& physics = bl::PhysicsWorld::of(*engine);
    for (auto _ : state)
        engine->step(kStep);
    state.counters["bodies"] = physics.bodyCount();
    state.counters["colliders"] = physics.colliderCount();
}

// What the layer handed Bullet in each measured step, recorded once for every repetition: a
// world driven through the layer, run from the same start, hands over the same inputs each time.
struct Recording {
    std::unique_ptr<bl::Engine> engine;  // where the recorded drive ended
    std::vector<std::vector<float>> inputs;
};

const Recording& recording() {
    static const Recording r = [] {
        Recording out;
        out.engine = cityEngine();
        auto& physics = bl::PhysicsWorld::of(*out.engine);
        physics.setRecordingInputs(true);
        out.inputs.reserve(kMeasured);
        for (int i = 0; i < kMeasured; ++i) {
            out.engine->step(kStep);
            out.inputs.push_back(physics.lastStepInputs());
        }
        return out;
    }();
    return r;
}

void physics_baseline(benchmark::State& state) {
    // The same world again, stepped on Bullet alone with the recorded inputs.
    const Recording& rec = recording();
    auto replayed = cityEngine();
    auto& bullet = bl::PhysicsWorld::of(*replayed);
    std::size_t i = 0;
    for (auto _ : state)
        bullet.stepBulletAlone(static_cast<float>(kStep), rec.inputs[i++ % rec.inputs.size()]);
    // How closely the replay followed the recording (metres, largest over all bodies).
    const auto a = rec.engine->world().findObjectsOfType<bl::Rigidbody>();
    const auto b = replayed->world().findObjectsOfType<bl::Rigidbody>();
    float drift = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
        drift = std::max(drift, bl::Vector3::distance(a[k]->position(), b[k]->position()));
    state.counters["replay_drift_m"] = drift;
}

// N computer-driven cars circling a square on open ground.
void vehicle_scaling(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bl::Engine engine;
    engine.log().setEchoLevel(bl::LogLevel::Error);
    bl::World& world = engine.world();
    bl::GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<bl::BoxCollider>().setSize({3000, 1, 3000});
    for (int i = 0; i < n; ++i) {
        // Each car its own square, side by side, so they never meet.
        const float x = static_cast<float>(i % 8) * 120.0f - 420.0f;
        const float z = static_cast<float>(i / 8) * 120.0f - 420.0f;
        bl::GameObject& route = world.createObject("Route");
        auto& points = route.addComponent<bl::carphysics::WaypointContainer>();
        for (bl::Vector3 c : {bl::Vector3{x, 0, z + 100}, bl::Vector3{x + 100, 0, z + 100},
                              bl::Vector3{x + 100, 0, z}, bl::Vector3{x, 0, z}}) {
            world.createObject("Waypoint", &route.transform()).transform().setPosition(c);
        }
        bl::GameObject& car = world.createObject("Car");
        car.transform().setPosition({x, 0.2f, z + 20});
        bl::carphysics::CarSetup setup;
        setup.drawn = false;
        setup.fuelTank = false;
        bl::carphysics::assembleDrivableCar(car, setup);
        auto& ai = car.addComponent<bl::carphysics::CarAIDriver>();
        ai.waypointsContainer = &points;
        ai.maximumSpeed = 60;
        car.getComponent<bl::carphysics::CarController>()->startEngine();
    }
    for (int i = 0; i < 100; ++i)
        engine.step(kStep);
    for (auto _ : state)
        engine.step(kStep);
    state.counters["vehicles"] = n;
    state.counters["per_vehicle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// The pair is compared by its medians over many runs: one run of either moves by more than
// the difference between them when other work shares the machine. Where it does, add
// --benchmark_enable_random_interleaving=true so that both meet the same load.
BENCHMARK(physics_ours)
    ->Iterations(kMeasured)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(physics_baseline)
    ->Iterations(kMeasured)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(vehicle_scaling)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
