#pragma once

namespace content {

struct GameplayBuild;

// The missions of the gameplay scene: the offer clock and its HUD, the free-cash and the 25
// mission offer panels, the crime missions with their level template, start points, escort
// helicopter and getaway route, the arrest meter and mission box, the staged end scenes and
// the opening cut scene, the complete panel with its double reward, the failed panel's words
// and the ad-free offer, with the keys that press their buttons. Built after the dialogues.
void buildMissions(GameplayBuild& b, bool drawn);

}  // namespace content
