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
    static std::optional<WallTime> parseTime(std::string_view text);
    // Down to the nanosecond when the time has a fraction of a second.
    static std::string formatTime(WallTime time);
    static std::optional<std::chrono::nanoseconds> parseDuration(std::string_view text);
};

}  // namespace bl::app
