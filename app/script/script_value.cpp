/*
 * Converts between text and numbers. Reading is all or nothing: empty text, trailing characters or
 * a value out of range gives no value instead of a partial one.
 */
#include "app/script/script_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bl::app {

std::optional<std::int64_t> ScriptValue::integer(std::string_view text) {
    std::int64_t out = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use: "12x" yields 12 with `p` at the x,
    // and the last test refuses it.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<std::uint64_t> ScriptValue::unsignedInteger(std::string_view text) {
    std::uint64_t out = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<double> ScriptValue::number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    double out = std::strtod(copy.c_str(), &end);
    // isfinite() refuses "inf", "nan" and overflow such as "1e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::string ScriptValue::write(float value) {
    char buffer[32];
    // Nine significant digits identify any float; a double needs the 17 used below.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

std::string ScriptValue::write(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace bl::app
