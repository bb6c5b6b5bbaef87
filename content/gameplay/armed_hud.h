#pragma once

namespace content {

struct GameplayBuild;

// The helicopter's and the boats' HUD pages, laid out for thumbs: the stick under the left thumb
// (the helicopter's throttle beside it), the machine gun and the missiles under the right, the
// radar in the top left corner, fuel and health along the top.
void buildHelicopterHud(GameplayBuild& b);
void buildBoatHud(GameplayBuild& b);

}  // namespace content
