#pragma once

namespace bl {
class World;
}

namespace content {

// The main menu: the title screen with Play, the counters, the garage's way in, settings,
// profile, store, daily reward and fortune wheel, the exit dialogue and the loading overlay.
void buildMainMenu(bl::World& world);

}  // namespace content
