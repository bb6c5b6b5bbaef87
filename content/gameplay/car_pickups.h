#pragma once

namespace game {
class HudKeyBindings;
}

namespace content {

struct GameplayBuild;

// The car HUD's fuel gauge, the out-of-fuel panel and the three pick-up popups (fuel, cash,
// nitro) with their rings, all run by one Coll_Controller; their keys are bound on `keys`.
void buildCarPickups(GameplayBuild& b, game::HudKeyBindings& keys);

}  // namespace content
