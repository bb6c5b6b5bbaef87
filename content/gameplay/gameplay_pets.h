#pragma once

namespace bl {
class GameObject;
}

namespace content {

struct GameplayBuild;

// Fetch with the companion pets: each pet's throw button on the on-foot HUD (its throw count,
// and a wait overlay while the pet is out), the pets' fetching script and the ball they run
// after. `page` is the on-foot HUD's; the officer's pets are built.
void buildPetPlay(GameplayBuild& b, bl::GameObject& page);

}  // namespace content
