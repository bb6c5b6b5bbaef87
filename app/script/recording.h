#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/script/script_command.h"
#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"

namespace bl::app {

struct Options;

// A recorded play session, in a small line-based text format (`#` starts a comment):
//
//   bluelight-recording 1
//   seed 7                          the session's seed
//   frame-time 0.016666666666666666 seconds per frame
//   start-time 2025-12-17T00:00:00Z the wall clock when it started
//   scene Splash                    its first scene
//   option --ad-fill 0.5            a command-line option it ran with that changes the game
//   store int coins 250             a saved value it started from (int, float or text)
//   N keys a "left shift"           from frame N on these keys are held (none when empty)
//   N key-taps e                    these keys went down and up again since the last frame
//   N axis Horizontal 0.5           an axis set directly (a stick); 0 when let go
//   N buttons Fire1                 named buttons held; N button-taps as for keys
//   N mouse 640 360                 the pointer, in screen pixels
//   N mouse-buttons 1               mouse buttons held, as a bit mask; N mouse-taps as for keys
//   N mouse-delta 3 -1 0            pointer movement and scroll fed before frame N
//   N tilt 0 -1 0                   the device's tilt, in g
//   N frame-time 0.02               from frame N on frames last this long
//   N do click MainMenuCanvas/Play  a scripted act performed before frame N
//   hash 600 0123456789abcdef       the state hash printed after frame 600
//   end 750 fedcba9876543210        the session closed after 750 frames with this hash
//
// Input lines say only what changed since the frame before.
class Recording {
  public:
    static constexpr int kVersion = 1;

    struct Event {
        std::int64_t frame = 0;
        int line = 0;
        std::string verb;  // "keys", "axis", ..., "frame-time" or "do"
        std::vector<std::string> args;
        ScriptCommand act;  // for "do"
    };
    struct Hash {
        std::int64_t frame = 0;
        std::string hex;
    };

    std::uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    WallTime startTime;
    std::string scene;
    std::vector<std::vector<std::string>> options;
    std::vector<std::pair<std::string, StoreValue>> store;
    std::vector<Event> events;  // in frame order
    std::vector<Hash> hashes;
    std::optional<Hash> end;

    // False, with `error` naming the line, when `in` is not a recording this build plays.
    bool read(std::istream& in, std::string& error);

    // The option lines for a session's options, and those options put back into `options`.
    static std::vector<std::vector<std::string>> optionLines(const Options& options);
    bool applyOptions(Options& options, std::string& error) const;
    // A saved value as a header line.
    static std::string storeLine(const std::string& key, const StoreValue& value);

    // The lines that take the replayed input from `before` to `now` before frame `frame`.
    static std::vector<std::string> inputLines(std::int64_t frame, const Input::State& before,
                                               const Input::State& now);
    // Applies an input event to `state`.
    static void applyInput(const Event& event, Input::State& state);
    // Drops what lasts one frame only (taps, pointer movement) before a frame's events apply.
    static void startFrame(Input::State& state);
    // The input before anything is fed.
    static Input::State restingInput();
};

}  // namespace bl::app
