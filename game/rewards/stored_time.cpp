/*
 * Turns wall-clock times into decimal millisecond text and back, with Parse rejecting anything
 * that is not exactly one number in range.
 */
#include "game/rewards/stored_time.h"

#include <charconv>
#include <chrono>
#include <cstdint>

namespace game {

namespace {
// About ±290 million years either side of 1970 fit in the clock; far less is ever meant.
constexpr std::int64_t kLimitMs = 253402300799999;  // 9999-12-31T23:59:59.999Z
}  // namespace

std::string StoredTime::Text(bl::WallTime t) {
    // Any part finer than a millisecond is dropped here, so a time read back can differ slightly
    // from the one saved.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, ms.count());
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::optional<bl::WallTime> StoredTime::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int64_t ms = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, ms);
    // from_chars stops at the first non-digit, so "12 " or "12:30" fails on end != last instead of
    // reading as 12.
    if (ec != std::errc() || end != last || ms > kLimitMs || ms < -kLimitMs) return std::nullopt;
    return bl::WallTime{
        std::chrono::duration_cast<bl::WallTime::duration>(std::chrono::milliseconds(ms))};
}

}  // namespace game
