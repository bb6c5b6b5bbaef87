/*
 * Converts between Key values and their text names through one table indexed by the enum value,
 * read directly in one direction and searched in the other.
 */
#include "engine/input/key.h"

#include <array>
#include <string>

namespace bl {

namespace {

// The order must match the enum exactly. Too few names would leave null entries at the end, which
// the comparison in keyFromName cannot take.
constexpr std::array<const char*, static_cast<std::size_t>(Key::Count)> kNames = {
    "none",       "a",        "b",         "c",     "d",          "e",           "f",
    "g",          "h",        "i",         "j",     "k",          "l",           "m",
    "n",          "o",        "p",         "q",     "r",          "s",           "t",
    "u",          "v",        "w",         "x",     "y",          "z",           "0",
    "1",          "2",        "3",         "4",     "5",          "6",           "7",
    "8",          "9",        "space",     "enter", "escape",     "tab",         "backspace",
    "up",         "down",     "left",      "right", "left shift", "right shift", "left ctrl",
    "right ctrl", "left alt", "right alt", "f1",    "f2",         "f3",          "f4",
    "f5",         "f6",       "f7",        "f8",    "f9",         "f10",         "f11",
    "f12",
};

}  // namespace

const char* keyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kNames.size() ? kNames[i] : "none";
}

// Case, underscores and hyphens do not matter: "Left_Shift" becomes "left shift" before the
// search. Unknown or empty names give nullopt.
std::optional<Key> keyFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '_' || c == '-') c = ' ';
    }
    if (lower == "return") lower = "enter";
    if (lower == "esc") lower = "escape";
    // Skips index 0, so "none" is not accepted as a key.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (lower == kNames[i]) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace bl
