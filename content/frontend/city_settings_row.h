#pragma once

#include "content/ui/ui_kit.h"

namespace game {
class CitySetting;
}

namespace content {

// The city's buttons on a settings panel, left to right: "CityDawn", "CityNoon", "CityDusk",
// "CityNight" (the hour a game starts at) and "CityRain", each with a ring "Mark" on the saved
// choice. The first button goes at `first`, each next one `step` further right.
game::CitySetting& cityRow(bl::GameObject& panel, ui::Place first, float step, float fontSize);

}  // namespace content
