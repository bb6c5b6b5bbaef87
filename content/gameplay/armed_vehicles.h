#pragma once

namespace bl {
class GameObject;
}

namespace content {

struct ArmedHud;
struct GameplayBuild;
struct HelicopterParts;

// The flight and sailing scripts, tanks and weapons of the helicopter and the boats, all off
// until the player boards, wired to their HUD pages. The helicopter's returns the cockpit
// camera's object (off until the view is switched); the boats' follow `cameraRig`.
bl::GameObject& armHelicopter(GameplayBuild& b, const HelicopterParts& helicopter,
                              const ArmedHud& hud);
void armBoats(GameplayBuild& b, bl::GameObject& cameraRig, const ArmedHud& hud);

}  // namespace content
