#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace game {

// A block's pavement as a passer-by keeps to it: the square ring between the kerb (`outer`
// metres from the block's centre) and the buildings (`inner`).
struct Pavement {
    bl::Vector3 centre;
    float outer = 0;
    float inner = 0;
    // On the ring, `margin` metres clear of both edges.
    bool contains(bl::Vector3 p, float margin = 0) const;
    // The nearest point of the ring, `margin` metres clear of both edges.
    bl::Vector3 clamp(bl::Vector3 p, float margin) const;
    // The ring's middle line's four corners, anticlockwise seen from above.
    std::vector<bl::Vector3> corners() const;
};

}  // namespace game
