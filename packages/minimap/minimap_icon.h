#pragma once

#include "engine/core/component.h"

namespace bl::minimap {

enum class MinimapIconKind {
    Helipad,
    Harbour,
    PoliceCar,
    PoliceBike,
    Helicopter,
    Boat,
    Pickup,
    Target,  // a mission's goal: a place or a fleeing car
};

// Marks its object on the minimap while the object is active. A pinned icon that lies beyond
// the map's rim stays on the rim in its direction, so the player always knows which way it is.
class MinimapIcon : public Component {
  public:
    MinimapIconKind kind = MinimapIconKind::Target;
    bool pinned = false;
};

}  // namespace bl::minimap
