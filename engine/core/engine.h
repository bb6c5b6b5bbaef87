#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"

namespace bl {

class Application;
class Audio;
class Input;
class KeyValueStore;
class Log;
class MainThreadQueue;
class Random;
class RoutineScheduler;
class SceneManager;
class Time;
class TimerQueue;
class UiSystem;
class World;

// What the platform hands the engine. Anything left empty gets the default: an in-memory
// store, the system clock and seed 1.
struct EngineConfig {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Clock> clock;
    std::uint64_t seed = 1;
};

// Thrown by Engine::current() when no engine is running.
class NoEngine : public std::logic_error {
  public:
    NoEngine();
};

// The runtime: time, the world of objects, scenes, the store and the platform services, and
// the frame loop. One engine runs at a time; scripts reach it through their components, other
// code through Engine::current().
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The newest running engine; throws NoEngine when there is none.
    static Engine& current();
    static bool exists();

    // Runs one frame of `realDelta` seconds of real time (the fixed frame time when headless).
    void step(double realDelta);

    // The platform says the application went to the background (true) or came back (false).
    void applicationPause(bool paused);
    // The application is closing: scripts hear it, then the store is flushed.
    void applicationQuit();

    Time& time() { return *time_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return *scenes_; }
    KeyValueStore& store() { return *store_; }
    Clock& clock() { return *clock_; }
    Random& random() { return *random_; }
    Log& log() { return *log_; }
    Input& input() { return *input_; }
    Audio& audio() { return *audio_; }
    UiSystem& ui() { return *ui_; }
    Application& application() { return *application_; }
    TimerQueue& timers() { return *timers_; }
    TimerQueue& realTimers() { return *realTimers_; }
    RoutineScheduler& routines() { return *routines_; }
    // Thread-safe: hands `fn` to the main thread, which runs it in this or the next frame.
    void runOnMainThread(std::function<void()> fn);

    // Replaces the store (the game opens its file once it knows the data directory).
    void setStore(std::unique_ptr<KeyValueStore> store);
    void setClock(std::unique_ptr<Clock> clock);

    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

  private:
    // Declared in the order they are built; the world goes first on the way down, so scripts
    // torn down with it still find every service.
    std::unique_ptr<Log> log_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<TimerQueue> realTimers_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<MainThreadQueue> mainThread_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<World> world_;
};

}  // namespace bl
