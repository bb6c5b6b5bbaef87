#pragma once

namespace bl {
class World;
}

namespace content {

// The main menu. For now a title screen with the Play button into the city; the front end's
// own screens grow from here.
void buildMainMenu(bl::World& world);

}  // namespace content
