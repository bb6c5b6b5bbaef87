#pragma once

namespace content {

struct GameplayBuild;

// The service panels of the helicopter, the boats and the motorbike: out of fuel, health or
// ammunition, each offers one button that refills at once and then shows an advertisement.
// Those that freeze the game dim everything behind them; the others sit under the top bar so
// the player keeps flying.
void buildServicePanels(GameplayBuild& b);

}  // namespace content
