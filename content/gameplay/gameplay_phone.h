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

// The offer clock's free-cash panel offers the phone too: a "CALL BACKUP (P)" button beside the
// panel opens it, and the phone's "move" message shows on the panel as well. Built after the
// phone and the missions.
void offerPhone(GameplayBuild& b);

}  // namespace content
