#pragma once

#include "engine/core/game_object.h"

namespace game {

// Puts `vehicle` (its body, when it has one, and its transform) at the pose of `at`, at rest:
// no speed and no spin carried over from where it was.
void placeAt(bl::GameObject& vehicle, const bl::GameObject& at);

}  // namespace game
