#pragma once

namespace content {

struct GameplayBuild;

// The enemy units waiting for the air and sea missions (armoured trucks on the city's open
// blocks, gunboats in the harbour) and the helicopter's and boats' pick-ups (fuel, bullets,
// missiles) floating over the helipad's neighbourhood and the harbour.
void buildEnemyUnits(GameplayBuild& b);

}  // namespace content
