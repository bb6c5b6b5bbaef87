#pragma once

namespace content {

struct GameplayBuild;

// The mode-1 levels after free roam in the gameplay controller's `levels`: 1 and 2 races
// against three computer drivers with boost pads on their marked tracks, 3 a ramp jump onto a
// landing zone, 4 a mega ramp built up from the ground, 5 a drift level; with the drift score
// on the car HUD (drifts score in free roam too) and the level's start.
void buildModeOneLevels(GameplayBuild& b);

}  // namespace content
