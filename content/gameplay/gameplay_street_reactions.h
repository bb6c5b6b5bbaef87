#pragma once

namespace content {

struct GameplayBuild;

// Street objects that react when the player's vehicle runs into them (the roadworks and the
// parked cars): the cracked-glass overlay over the HUD, the six crash sounds and, above each
// object, three emoji that pop up one at a time. Runs after the roadworks and the traffic are
// built, before the draw distance puts them (emoji included) on their layers.
void buildStreetReactions(GameplayBuild& b);

}  // namespace content
