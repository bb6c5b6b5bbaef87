#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bl::app {

// The command line of `bluelight`.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<std::int64_t> frames;  // stop after this many frames
    double frameTime = 1.0 / 60.0;       // seconds per frame, headless
    std::filesystem::path dataDir;       // empty: the default data directory
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string scene;  // empty: start at the splash screen
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();
// $XDG_DATA_HOME/bluelight, else ~/.local/share/bluelight, else ./bluelight-data.
std::filesystem::path defaultDataDir();

}  // namespace bl::app
