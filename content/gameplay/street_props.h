#pragma once

#include <span>

#include "content/city/city_layout.h"

namespace content {

struct GameplayBuild;

// A roadside pick-up's place and kind.
struct PickupSpot {
    bl::Vector3 at;
    bool fuel, coin, nos;
};

class StreetProps {
  public:
    // Fuel, cash and nitro pick-ups in the driving lanes of the three long avenues.
    static std::span<const PickupSpot> pickups();
    // The car park on the helipad's block: its middle and its size on the ground.
    static bl::Vector3 carParkCentre();
    static constexpr float kCarParkSize = 110;
    static constexpr float kCrateSize = 1.4f;  // metres, a cargo crate's edge
};

// The roadside pick-ups (shown while the player drives, off a mission), and the helipad's car
// park: parked cars that wake when the player comes near, a police car that is only there
// while he is, and the barrier gate at its entrance with its camera; stacks of cargo crates by
// the helipad and on the harbour's plaza.
void buildStreetProps(GameplayBuild& b, bool drawn);

}  // namespace content
