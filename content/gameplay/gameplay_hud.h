#pragma once

namespace content {

struct GameplayBuild;

// The gameplay scene's HUDs, laid out for a phone held sideways: the stick under the left thumb,
// the action buttons under the right, counters and health along the top.

// The on-foot HUD: stick, jump, the entry buttons the officer's zones show, the unlock offer,
// the pet and outfit buttons.
void buildOnFootHud(GameplayBuild& b);
// The vehicle HUD with one page each for the car, the motorbike, the helicopter and the boat.
void buildVehicleHud(GameplayBuild& b);
// Always on top: cash, the reset and pause buttons, the mission clock and the objective.
void buildTopBar(GameplayBuild& b);

}  // namespace content
