#pragma once

#include "content/gameplay/gameplay_build.h"

namespace content {

// The gameplay scene's HUDs, laid out for a phone held sideways: the stick under the left thumb,
// the action buttons under the right, counters and health along the top.

// The on-foot HUD: stick, jump, the entry buttons the officer's zones show, the unlock offer,
// the pet and outfit buttons.
OnFootHud buildOnFootHud(GameplayBuild& b);
// The vehicle HUD with one page each for the car, the motorbike, the helicopter and the boat.
VehicleHud buildVehicleHud(GameplayBuild& b);
// Always on top: cash, the reset and pause buttons, the mission clock and the objective.
TopBarButtons buildTopBar(GameplayBuild& b);

}  // namespace content
