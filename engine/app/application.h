#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/signal.h"

namespace bl {

// The application layer around the game: pause and quit, links, the device's memory and
// screen, where data lives. The platform (the app, a test) fills in what it knows.
class Application {
  public:
    // Raised with true when the application goes to the background, false when it returns.
    Signal<bool> paused;
    // Raised once when the application is about to close.
    Signal<> quitting;

    bool isPaused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }
    // Scripts ask to close the game; the platform closes it after this frame.
    void quit() { quitRequested_ = true; }

    // Opens a web link outside the game. Without a platform handler the request is only logged.
    void openUrl(const std::string& url);
    void setUrlOpener(std::function<void(const std::string&)> opener) {
        urlOpener_ = std::move(opener);
    }

    // Installed memory in megabytes: 6144 (a mid-range phone) until the platform reports the
    // machine's, so reproducible runs see the same device everywhere.
    int systemMemorySize() const { return systemMemoryMb_; }
    void setSystemMemorySize(int mb) { systemMemoryMb_ = mb; }

    bool keepScreenAwake() const { return keepScreenAwake_; }
    void setKeepScreenAwake(bool on) { keepScreenAwake_ = on; }

    // Where the game keeps its files (the store, analytics, settings).
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    void setDataDirectory(std::filesystem::path dir) { dataDirectory_ = std::move(dir); }

    // True in the headless runner and tests: nothing is drawn or heard.
    bool headless() const { return headless_; }
    void setHeadless(bool headless) { headless_ = headless; }

  private:
    friend class Engine;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool keepScreenAwake_ = false;
    bool headless_ = true;
    int systemMemoryMb_ = 6144;
    std::filesystem::path dataDirectory_;
    std::function<void(const std::string&)> urlOpener_;
};

}  // namespace bl
