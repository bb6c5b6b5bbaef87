#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace bl::app {

// What the platform's services (ads, network, analytics, the renderer) let scripted play and
// replay steer and observe. Each is empty until the services that provide it are installed.
struct PlatformHooks {
    // The ad stand-ins' next answer: "fill", "nofill", "close-early" or "earn". False when the
    // answer is unknown.
    std::function<bool(const std::string& answer)> adNext;
    // Forces the network unreachable (true) or lets it be what it is (false).
    std::function<void(bool offline)> setOffline;
    // Whether an analytics event of this name was sent since `since` (a count of events, see
    // eventCount), to one service ("cloud", "game", "attribution") or to any when empty.
    std::function<bool(const std::string& name, const std::string& service, std::size_t since)>
        eventSent;
    std::function<std::size_t()> eventCount;
    // Renders the current frame offscreen and writes it as a PNG. Empty when written;
    // kNoRenderer when this build or machine cannot render; else why the file was not written.
    std::function<std::string(const std::filesystem::path& file)> screenshot;
    static constexpr const char* kNoRenderer = "no offscreen OpenGL ES context here";
};

}  // namespace bl::app
