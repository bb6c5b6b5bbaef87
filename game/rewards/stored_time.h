#pragma once

#include <optional>
#include <string>

#include "engine/time/clock.h"

namespace game {

// Wall-clock times as the store keeps them: milliseconds since 1970-01-01 UTC in plain decimal
// digits, which read back the same whatever the device's locale or time zone.
struct StoredTime {
    static std::string Text(bl::WallTime t);
    // The time written by Text, or none for anything else (empty, words, a locale's date
    // text, trailing characters, a number out of range).
    static std::optional<bl::WallTime> Parse(const std::string& text);
};

}  // namespace game
