#pragma once

namespace bl {
class World;
}

namespace content {

// The garage: the police vehicles on turntables in a row, the camera rig that glides between
// them, the stat bars, buying and unlocking, and the loading overlay on to the mode selection.
void buildPlayerSelection(bl::World& world);

}  // namespace content
