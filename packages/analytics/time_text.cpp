/*
 * Formats a wall time as UTC text with fixed-width fields.
 */
#include "packages/analytics/time_text.h"

#include <cstdio>
#include <ctime>

namespace bl::analytics {

std::string utcText(WallTime time) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    // Rounds down for times before 1970 too, so millis stays within 0 to 999: ms = -1 gives
    // seconds -1 and millis 999, the text ending in "23:59:59.999Z".
    std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    int millis = static_cast<int>(ms - static_cast<long long>(seconds) * 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  millis);
    return buf;
}

}  // namespace bl::analytics
