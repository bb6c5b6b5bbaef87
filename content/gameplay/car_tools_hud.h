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

// The police tools of the car and motorbike HUDs: jump, ramp, spike strip, siren, escort
// helicopter and handling switch, run by one PoliceTools, with the light bars' shared siren
// sound and button, and their keys bound on `keys`. Built after the missions, whose siren
// sound and escort helicopter it shares. The siren and escort buttons go on `carPage`; the
// lens of `carCamera` shakes on landings and hard knocks.
void buildCarTools(GameplayBuild& b, game::HudKeyBindings& keys, bl::GameObject& carPage,
                   bl::Camera& carCamera);

}  // namespace content
