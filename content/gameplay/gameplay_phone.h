#pragma once

namespace content {

struct GameplayBuild;

// The phone: its button in the top bar (P), its pages (cars, motorbikes, pets and the
// helicopter), the vehicles it calls, and the spot in front of the officer where they come.
// Built after the vehicles, the officer, the HUD and the pets.
void buildPhone(GameplayBuild& b);

}  // namespace content
