#pragma once

#include "engine/math/vector2.h"

namespace bl::minimap {

// What a patch of the map shows, drawn in this order (later kinds over earlier ones).
enum class MinimapAreaKind { Road, Pavement, Park, Building, Water, Helipad };

// A rectangle of the world seen from above: its corners on the ground plane, x east and y
// north (world z), in metres.
struct MinimapArea {
    bool operator==(const MinimapArea&) const = default;
    Vector2 min;
    Vector2 max;
    MinimapAreaKind kind = MinimapAreaKind::Road;
};

}  // namespace bl::minimap
