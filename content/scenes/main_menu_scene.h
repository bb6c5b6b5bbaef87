#pragma once

namespace bl {
class World;
}

namespace content {

// The main menu. For now a title screen; the way into the game grows from here.
void buildMainMenu(bl::World& world);

}  // namespace content
