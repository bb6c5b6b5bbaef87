#pragma once

#include <SDL.h>

#include "engine/input/key.h"

namespace bl::app {

// The game's key at a physical key position (so WASD stays under the left hand on any
// layout); Key::None for keys the game does not read.
Key keyFromScancode(SDL_Scancode scancode);

}  // namespace bl::app
