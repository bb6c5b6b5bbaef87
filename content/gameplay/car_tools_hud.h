#pragma once

namespace game {
class HudKeyBindings;
}

namespace content {

struct GameplayBuild;

// The police tools of the car and motorbike HUDs: jump, ramp, spike strip, siren, escort
// helicopter and handling switch, run by one PoliceTools, with the light bars' shared siren
// sound and button, and their keys bound on `keys`. Built after the missions, whose siren
// sound and escort helicopter it shares.
void buildCarTools(GameplayBuild& b, game::HudKeyBindings& keys);

}  // namespace content
