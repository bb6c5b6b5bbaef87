#pragma once

namespace content {

struct GameplayBuild;

// Fetch with the companion pets: each pet's throw button on the on-foot HUD (its throw count,
// and a wait overlay while the pet is out), the pets' fetching script and the ball they run
// after. Built after the officer and the on-foot HUD.
void buildPetPlay(GameplayBuild& b);

}  // namespace content
