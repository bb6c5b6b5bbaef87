/*
 * Numbers the keys from 0 without gaps, so a key can index bitsets and the name table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bl {

// Keyboard keys the game reads. Names are lower case ("e", "space", "escape", "left shift").
enum class Key : std::uint8_t {
    // Zero means no key; setKey ignores it and bindings use it for an absent key.
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // Not a key. It must stay last, as the bitsets and name table are sized by it.
    Count
};

const char* keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

}  // namespace bl
