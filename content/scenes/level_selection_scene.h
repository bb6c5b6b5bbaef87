#pragma once

namespace bl {
class World;
}

namespace content {

// The mode selection: four mode cards (two locked until a video unlocks them), the panel of
// numbered level buttons, and the loading overlay into the city.
void buildLevelSelection(bl::World& world);

}  // namespace content
