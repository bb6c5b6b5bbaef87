#pragma once

namespace content {

struct GameplayBuild;

// The speed-capture missions 2, 5 and 8 on the mission offers, with their start at the south
// end of the west ring road. Built after the missions and the speed cameras, whose result
// panel they show.
void buildSpeedTrials(GameplayBuild& b);

}  // namespace content
