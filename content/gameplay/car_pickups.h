#pragma once

namespace game {
class HudKeyBindings;
}

namespace bl {
class Camera;
class GameObject;
}  // namespace bl

namespace content {

struct GameplayBuild;

// The car HUD's fuel gauge (on `carPage`), the out-of-fuel panel and the three pick-up popups
// (fuel, cash, nitro) with their rings, all run by one Coll_Controller; their keys are bound on
// `keys`, their bursts play before `carCamera`.
void buildCarPickups(GameplayBuild& b, game::HudKeyBindings& keys, bl::GameObject& carPage,
                     bl::Camera& carCamera);

}  // namespace content
