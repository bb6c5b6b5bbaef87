#pragma once

#include <string>

namespace bl {
class World;
}

namespace game {
class LoadScene;
}

namespace content {

// The loading overlay of a scene: a full-screen canvas over everything with the title, a
// progress bar and its percentage, built hidden. `mainMenu` marks the main menu's overlay.
game::LoadScene& buildLoadingOverlay(bl::World& world, bool mainMenu = false);

}  // namespace content
