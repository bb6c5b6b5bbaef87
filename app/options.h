#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bl::app {

// Mission numbers run 0..24.
inline constexpr int kAutoplayMissions = 25;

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
    // The city's clock at the start (minutes since midnight) and its weather (1 rain), saved
    // as the player's settings; absent: as saved.
    std::optional<int> timeOfDay;
    std::optional<int> rain;
    int mode = 0;    // --mode: the play mode ("Mode") the gameplay scene starts in; 0 none
    int level = -1;  // --level: the level of that mode (SaveData.CurrentLevel); -1 none

    // The window.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::filesystem::path screenshot;  // render offscreen, write a PNG after the frames, exit

    // Scripted play, recording and replay.
    std::filesystem::path script;
    std::int64_t repeat = 1;  // rounds of the script in one session; 0: until stopped
    std::filesystem::path record;
    std::filesystem::path replay;

    // The bot that plays missions through the player's controls.
    std::vector<int> autoplay;             // mission numbers to play; empty: no bot
    bool autoplayAll = false;              // every mission the build has
    std::filesystem::path autoplayReport;  // the JSON report; empty: none
    std::uint64_t autoplaySeedFirst = 0;   // seeds to play each mission over, first..last;
    std::uint64_t autoplaySeedLast = 0;    // both 0: the --seed alone
    bool autoplayDouble = false;           // the bot takes the complete panel's 2x video
    bool autoplayFailFirst = false;        // and lets each first try fail, then RESTARTs

    // Online services and the ad stand-ins.
    bool offline = false;
    std::string remoteConfig;  // a JSON file or an https:// address; empty: the fetch fails
    bool allowHttp = false;    // the remote configuration may come over plain http
    std::string probeUrl = "https://www.google.com/generate_204";
    std::optional<double> adFill;     // 0..1, every format
    std::optional<double> adLatency;  // seconds an ad takes to load
    std::optional<double> adShow;     // seconds a full-screen ad stays up
    bool adCloseEarly = false;        // the player closes rewarded ads before the reward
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
