#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// One bay of a row of parking bays: it shows the number texture of its place in the row (its
// index among its siblings) and plays its marker animation at `speed`.
class ParkingSpot : public bl::Component {
  public:
    std::vector<std::string> textures;  // by bay index
    float speed = 1;

    void start() override;
};

}  // namespace game
