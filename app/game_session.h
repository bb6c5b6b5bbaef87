#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/platform_hooks.h"
#include "engine/core/engine.h"

namespace bl::app {

// One run of the game: the engine with the saved store in the data directory, the wall clock,
// the seed and every scene registered, started in its first scene.
class GameSession {
  public:
    explicit GameSession(const Options& options);
    ~GameSession();

    Engine& engine() { return *engine_; }
    const Options& options() const { return options_; }
    // Where the interface keeps its built font atlas between starts: beside the saves, and
    // nowhere for a run that keeps its saves in memory.
    std::filesystem::path fontCacheFile() const {
        return scratchDir_.empty() ? options_.dataDir / "fonts.cache" : std::filesystem::path();
    }

    // Builds the first scene (the option's, else the splash screen). False with `error` set when
    // the scene does not exist.
    bool begin(std::string& error);
    // The application is closing: scripts hear it and the store is flushed.
    void shutdown();

    // Runs one frame; every loop (headless, window, script, replay) steps through here.
    void step(double frameTime);
    std::int64_t frame() const { return frame_; }
    // Called before each frame is stepped (to feed input) and after it (to observe).
    std::vector<std::function<void(std::int64_t frame)>> beforeFrame;
    std::vector<std::function<void(std::int64_t frame)>> afterFrame;

    PlatformHooks hooks;

  private:
    Options options_;
    std::unique_ptr<Engine> engine_;
    bool shutDown_ = false;
    std::int64_t frame_ = 0;
    bool clockFollowsFrames_ = false;   // the wall clock moves by each frame's time
    double clockSeconds_ = 0;           // frame time it has moved by
    long long clockNanoseconds_ = 0;    // the same, as the clock has been moved
    bool clockAtEnd_ = false;           // the clock could move no further
    std::filesystem::path scratchDir_;  // removed with the session
};

}  // namespace bl::app
