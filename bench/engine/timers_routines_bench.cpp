/*
 * Times engine frames while one component holds thousands of delayed calls and suspended routines,
 * and reports heap allocations per frame. Setup and ten warm-up frames come first; the allocation
 * count is then read on both sides of the timed loop, so setup is not charged to the frames.
 */
#include <benchmark/benchmark.h>

#include "bench/engine/allocation_counter.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/timer_queue.h"

namespace {

constexpr int kEach = 10000;

struct Host : bl::Component {
    std::uint64_t resumes = 0;
    // Loops without end, so the routine stays live for the whole run. The count follows the
    // co_await, so it tells resumptions, not the start.
    bl::Routine waitAFrameForever() {
        for (;;) {
            co_await bl::nextFrame();
            ++resumes;
        }
    }
    bl::Routine waitLong() {
        for (;;)
            co_await bl::waitSeconds(3600);
    }
};

// Frames with 10,000 pending delayed calls (half repeating every frame, half waiting an hour)
// and 10,000 suspended routines (half resumed every frame, half waiting an hour).
void timers_routines(benchmark::State& state) {
    bl::Engine engine;
    engine.log().setEcho(false);
    Host& host = engine.world().createObject("host").addComponent<Host>();
    std::uint64_t calls = 0;
    for (int i = 0; i < kEach / 2; ++i) {
        // The 1 ms period is shorter than the 16.7 ms frame, so this is due again by the next
        // step. The hour-long waits fall due only after 3600 * 60 = 216,000 frames.
        host.invokeRepeating("EveryFrame", 0, 0.001f, [&calls] { ++calls; });
        host.invoke("InAnHour", 3600, [&calls] { ++calls; });
        host.startRoutine(host.waitAFrameForever());
        host.startRoutine(host.waitLong());
    }
    for (int i = 0; i < 10; ++i)
        engine.step(1.0 / 60.0);  // reach steady state

    std::size_t allocationsBefore = bl::bench::allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        engine.step(1.0 / 60.0);
        ++frames;
    }
    // Read before the counters are filled in, as inserting those allocates too.
    std::size_t allocations = bl::bench::allocationCount() - allocationsBefore;
    benchmark::DoNotOptimize(calls);
    state.counters["pending_calls"] = static_cast<double>(engine.timers().pending());
    state.counters["live_routines"] = static_cast<double>(engine.routines().live());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(timers_routines);

}  // namespace
