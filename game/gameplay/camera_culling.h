#pragma once

#include <array>

#include "engine/core/component.h"

namespace game {

// Gives the camera on its object shorter draw distances for small things: street props
// (layer 8) go at 100 m, parked cars and traffic (13, 14) at 150 m, road markings and other
// far details (15, 16, 21) at 350 m; every other layer keeps the camera's far clip.
class CameraCulling : public bl::Component {
  public:
    // Metres per layer; 0 leaves the layer to the far clip.
    static std::array<float, 32> distances();

    void start() override;
};

}  // namespace game
