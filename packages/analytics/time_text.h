#pragma once

#include <string>

#include "engine/time/clock.h"

namespace bl::analytics {

// "2024-05-01T12:30:05.250Z": a wall time in UTC with milliseconds, the same in every time zone
// and locale.
std::string utcText(WallTime time);

}  // namespace bl::analytics
