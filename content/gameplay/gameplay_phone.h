#pragma once

namespace bl {
class GameObject;
}

namespace content {

struct GameplayBuild;

// The phone: its button in the top bar (P), its pages (cars, motorbikes, pets and the
// helicopter), the vehicles it calls, and the spot in front of the officer where they come.
// Built after the officer's pets and the HUD's top bar.
void buildPhone(GameplayBuild& b, bl::GameObject& helicopter);

}  // namespace content
