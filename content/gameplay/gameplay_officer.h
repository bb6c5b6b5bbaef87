#pragma once

namespace content {

struct GameplayBuild;

// The walking officer (body, character controller, CharStats and his companion pets), the
// pets and spare officers standing on the pavement, and the outfits they wear.
void buildOfficer(GameplayBuild& b);

}  // namespace content
