#pragma once

namespace content {

struct GameplayBuild;

// The flight and sailing scripts, tanks and weapons of the helicopter and the boats, all off
// until the player boards; built after the vehicles and their HUD pages.
void armHelicopter(GameplayBuild& b);
void armBoats(GameplayBuild& b);

}  // namespace content
