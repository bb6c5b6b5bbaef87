#pragma once

#include <span>

#include "content/city/city_layout.h"

namespace bl {
class World;
}

namespace content {

// Bus stops: kerbside bays on the avenues, each with its shelter, the bay's painted box, the
// sign that turns green while a vehicle is in the bay, and guide arrows into it. The bay lies
// along the avenue (north-south); a car parked in it either way round comes to rest.
class BusStops {
  public:
    // The bays' centres on the road, next to the east kerb.
    static std::span<const bl::Vector3> bays();
    static constexpr float kBayLength = 14;
    static constexpr float kBayWidth = 3.4f;
};

void buildBusStops(bl::World& world, bool drawn);

}  // namespace content
