#pragma once

#include <memory>
#include <string>

#include "app/options.h"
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

    // Builds the first scene (the option's, else the splash screen). False with `error` set when
    // the scene does not exist.
    bool begin(std::string& error);
    // The application is closing: scripts hear it and the store is flushed.
    void shutdown();

private:
    Options options_;
    std::unique_ptr<Engine> engine_;
    bool shutDown_ = false;
};

}  // namespace bl::app
