#pragma once

#include <vector>

#include <SDL.h>

#include "engine/input/key.h"

namespace bl::app {

// One line of the default controls, as the help overlay and the README show them.
struct Binding {
    const char* action;
    const char* keyboard;  // keyboard and mouse
    const char* gamepad;
};

// The default controls, in the order the help overlay lists them.
const std::vector<Binding>& defaultBindings();

// The key a gamepad button presses, or Key::None. The game reads keys and named buttons
// ("Fire1" is left Ctrl, "Jump" is Space), so a pad drives whatever a keyboard drives.
Key keyForPadButton(SDL_GameControllerButton button);

}  // namespace bl::app
