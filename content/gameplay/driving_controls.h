#pragma once

namespace bl {
class GameObject;
}

namespace content {

struct GameplayBuild;

// The car HUD's driving controls: the three panels (touch arrows, steering wheel, tilt) with
// their pedals and the nitro button, under the group a wreck hides. They feed the car-physics
// package's inputs; the keyboard keeps driving beside them.
bl::GameObject& buildDrivingControls(GameplayBuild& b, bl::GameObject& carHud);

}  // namespace content
