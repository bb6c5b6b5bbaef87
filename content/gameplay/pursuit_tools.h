#pragma once

#include <span>

#include "content/city/city_layout.h"

namespace game {
class HudKeyBindings;
}

namespace content {

struct GameplayBuild;

// A speed camera over one of the city's long straights: where its volume crosses the road,
// the speed it asks for (km/h) and what it pays (coins).
struct SpeedCameraSpot {
    bl::Vector3 at;
    int reqSpeed;
    int reward;
};

class PursuitPlaces {
  public:
    // The three cameras: the central avenue north of the ramp, the second avenue, and the
    // harbour avenue south of the harbour.
    static std::span<const SpeedCameraSpot> speedCameras();
    // The spare police car parked up the central avenue, to swap into.
    static CityLayout::Spawn spareCar();
};

// The police tools in the street: the swap into a parked police car (a spare one parked up
// the avenue), the speed cameras with their result panel, its key (Enter takes the panel's
// OK). After the vehicles, the HUDs and the missions are built.
void buildPursuitTools(GameplayBuild& b, game::HudKeyBindings& keys, bool drawn);

}  // namespace content
