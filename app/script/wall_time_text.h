#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/clock.h"

namespace bl::app {

// Wall-clock times and moves as scripts and recordings write them: UTC times in ISO 8601
// ("2026-03-01T08:30:00Z", seconds and the Z optional, "2026-03-01" for midnight) and signed
// durations made of whole or decimal amounts of d, h, m, s and ms ("+24h", "-90s", "+1h30m").
class WallTimeText {
  public:
    // The times a WallTime holds, as a message gives them.
    static constexpr const char* kRange = "1677-09-21T00:12:44Z to 2262-04-11T23:47:16Z";

    // Nothing when the text is no such time, with `why` set when it is one the clock cannot
    // hold (outside kRange).
    static std::optional<WallTime> parseTime(std::string_view text, std::string* why = nullptr);
    // Down to the nanosecond when the time has a fraction of a second.
    static std::string formatTime(WallTime time);
    static std::optional<std::chrono::nanoseconds> parseDuration(std::string_view text);
};

}  // namespace bl::app
