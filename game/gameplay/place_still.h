#pragma once

#include "engine/core/game_object.h"

namespace game {

// Puts `thing` at `at`'s position and rotation at once, body and all, and stills it (no speed,
// no spin), so it starts from there rather than flying on.
void placeStill(bl::GameObject& thing, const bl::GameObject& at);

}  // namespace game
