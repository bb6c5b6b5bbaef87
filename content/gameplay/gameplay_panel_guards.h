#pragma once

namespace content {

struct GameplayBuild;

// Puts the panel guard on the full-screen panels of the gameplay scene that leave the game
// running or follow a mission (failed, complete, the phone and the city map), so the player's
// vehicle is silent and the offer clock waits while one is shown. Built after every panel.
void guardPanels(GameplayBuild& b);

}  // namespace content
