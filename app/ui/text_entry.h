#pragma once

#include <string_view>

#include "engine/input/key.h"
#include "engine/math/vector2.h"

namespace bl {
class Engine;
class InputField;
}  // namespace bl

namespace bl::app {

// Typing into the input field that has the focus (a click on a field gives it the focus).
class TextEntry {
  public:
    // The focused input field that is on screen, or null.
    static InputField* focused(Engine& engine);
    // A press at a screen point: a focused field it misses loses the focus, and its text is
    // submitted, as when the player taps elsewhere.
    static void press(Engine& engine, Vector2 screen);
    // Typed text (UTF-8) goes to the focused field; true when one took it.
    static bool type(Engine& engine, std::string_view text);
    // Backspace deletes a character, Enter submits, Escape leaves the field; true when a
    // field has the focus (its keys do not reach the game).
    static bool key(Engine& engine, Key key);
};

}  // namespace bl::app
