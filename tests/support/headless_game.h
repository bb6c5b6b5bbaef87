#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"

namespace bl::test {

// A headless engine for tests: an in-memory store, a manual wall clock, seed 1, and frames
// stepped by hand at a fixed frame time.
class HeadlessGame {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    HeadlessGame();
    explicit HeadlessGame(EngineConfig config);

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    ManualClock& clock() { return *clock_; }

    void step(int frames = 1, double frameTime = kFrameTime);
    // Steps whole frames until `seconds` of real time have passed.
    void runFor(double seconds, double frameTime = kFrameTime);

    // The object at a name or `/` path, inactive ones included; fails the test when absent.
    GameObject& object(std::string_view path);
    GameObject* tryObject(std::string_view path);
    // Clicks the button (or other control) on the object; false when it cannot be clicked.
    bool click(std::string_view path);
    std::string label(std::string_view path);
    float fill(std::string_view path);

    bool logged(std::string_view text) const;
    std::size_t loggedCount(std::string_view text) const;

  private:
    void init(EngineConfig config);
    ManualClock* clock_ = nullptr;
    std::unique_ptr<Engine> engine_;
    Ref<GameObject> missing_;  // made on the first lookup that fails
};

}  // namespace bl::test
