#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

constexpr int kComponents = 10000;

// The trivial per-frame work both rows do: bump a counter the optimiser cannot drop.
struct Ticker : bl::Component {
    std::uint64_t ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};

// Both rows call the same 10,000 components, laid out in memory the same way, so the ratio is
// the cost of the runtime's scheduling over a bare loop of virtual calls.
struct Scene {
    bl::Engine engine;
    std::vector<bl::Component*> components;
    Scene() {
        engine.log().setEcho(false);
        for (int i = 0; i < kComponents; ++i) {
            components.push_back(&engine.world().createObject("t").addComponent<Ticker>());
        }
        engine.world().runPendingStarts();
    }
};

// The runtime's update phase.
void dispatch_ours(benchmark::State& state) {
    Scene scene;
    for (auto _ : state)
        scene.engine.world().runUpdate();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(dispatch_ours);

// A plain loop of virtual calls over the same components.
void dispatch_baseline(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (bl::Component* c : scene.components)
            c->update();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(dispatch_baseline);

}  // namespace
