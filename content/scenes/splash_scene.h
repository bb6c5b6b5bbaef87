#pragma once

namespace bl {
class World;
}

namespace content {

// The first scene: the splash screen, the persistent services, and the timer that loads the
// main menu.
void buildSplash(bl::World& world);

}  // namespace content
