#include "engine/core/engine.h"

#include <algorithm>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"
#include "engine/ui/ui_system.h"

namespace bl {

namespace {
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

NoEngine::NoEngine()
    : std::logic_error(
          "no engine is running: build the engine before any script or service "
          "uses it") {}

Engine::Engine(EngineConfig config)
    : log_(std::make_unique<Log>()),
      time_(std::make_unique<Time>()),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<SystemClock>()),
      random_(std::make_unique<Random>(config.seed)),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>()),
      application_(std::make_unique<Application>()),
      timers_(std::make_unique<TimerQueue>()),
      realTimers_(std::make_unique<TimerQueue>()),
      routines_(std::make_unique<RoutineScheduler>(*time_)),
      mainThread_(std::make_unique<MainThreadQueue>()) {
    log_->setClock([t = time_.get()] { return t->time(); });
    ui_ = std::make_unique<UiSystem>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    world_ = std::make_unique<World>(*this);
    liveEngines().push_back(this);
}

Engine::~Engine() {
    // Scripts torn down with the world may still reach the engine through current().
    world_.reset();
    systems_.clear();
    std::erase(liveEngines(), this);
}

Engine& Engine::current() {
    auto& engines = liveEngines();
    // No engine is a programming error (a script or service used before the engine is built or
    // after it is gone); a stand-in engine would hide it and let writes vanish.
    if (engines.empty()) throw NoEngine();
    return *engines.back();
}

bool Engine::exists() {
    return !liveEngines().empty();
}

void Engine::setStore(std::unique_ptr<KeyValueStore> store) {
    if (store) store_ = std::move(store);
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    if (clock) clock_ = std::move(clock);
}

// One frame, in this order:
//  1. input: what the platform fed since the last frame becomes this frame's input (keys and
//     buttons pressed and released since then);
//  2. time: real time advances by the frame, game time by the frame times the time scale;
//  3. touches on the user interface: presses, drags, releases and clicks of widgets;
//  4. start of components enabled since the last frame;
//  5. fixed steps: as many 0.02 s game-time steps as have built up (none at time scale 0, at
//     most Time::kMaxFixedStepsPerFrame); each runs starts, the scripts' fixedUpdate, then every
//     system's fixed step (physics simulates and then delivers its trigger and collision
//     events);
//  6. the scripts' update;
//  7. the systems' afterUpdate;
//  8. delayed calls due in game time, then in real time, then work other threads posted;
//  9. routines whose wait is over;
// 10. the scripts' lateUpdate;
// 11. scene loading: a finished load replaces the old scene (which is destroyed) with the new;
// 12. destruction of everything destroyed during the frame;
// 13. audio playback clocks advance by the real frame time.
// The platform then draws the frame.
void Engine::step(double realDelta) {
    input_->beginFrame();
    time_->beginFrame(realDelta);
    ui_->processPointer(*input_);
    world_->runPendingStarts();

    while (time_->beginFixedStep()) {
        world_->runPendingStarts();
        world_->runFixedUpdate();
        for (const auto& s : systems_)
            s->fixedStep(time_->fixedDeltaTime());
        time_->endFixedStep();
    }

    world_->runUpdate();
    for (const auto& s : systems_)
        s->afterUpdate();
    timers_->run(time_->time());
    realTimers_->run(time_->unscaledTime());
    mainThread_->run();
    routines_->run();
    world_->runLateUpdate();
    scenes_->update();
    world_->runDestroyQueue();
    audio_->advance(time_->unscaledDeltaTime());
}

void Engine::runOnMainThread(std::function<void()> fn) {
    mainThread_->post(std::move(fn));
}

void Engine::applicationPause(bool paused) {
    if (application_->paused_ == paused) return;
    application_->paused_ = paused;
    world_->broadcastApplicationPause(paused);
    application_->paused.invoke(paused);
    if (paused) store_->flush();
}

void Engine::applicationQuit() {
    world_->broadcastApplicationQuit();
    application_->quitting.invoke();
    store_->flush();
}

}  // namespace bl
