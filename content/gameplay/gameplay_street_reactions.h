#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace content {

struct GameplayBuild;

// Street objects that react when the player's vehicle runs into them (the roadworks and the
// parked cars): the cracked-glass overlay over the HUD, the six crash sounds and, above each
// object, three emoji that pop up one at a time. Runs after the roadworks and the traffic are
// built, before the draw distance puts them (emoji included) on their layers.
void buildStreetReactions(GameplayBuild& b);

// The three emoji (angry, shocked, sad), hidden, `height` metres over `over` and `scale` times
// the size they have over a car.
std::vector<bl::Ref<bl::GameObject>> emojiFaces(bl::GameObject& over, float height,
                                                float scale = 1);

}  // namespace content
