/*
 * Tests, clamps and lays out points on a square ring, measuring distance as the larger of the x
 * and z offsets and leaving height out of it.
 */
#include "game/character/pavement.h"

#include <algorithm>
#include <cmath>

namespace game {

using bl::Vector3;

bool Pavement::contains(Vector3 p, float margin) const {
    const float m = std::max(std::abs(p.x - centre.x), std::abs(p.z - centre.z));
    return m <= outer - margin && m >= inner + margin;
}

Vector3 Pavement::clamp(Vector3 p, float margin) const {
    // With outer 20, inner 14 and margin 1 the band runs from 15 to 19, so offsets (-3, 2) become
    // (-15, 2). The margin must leave lo no greater than hi.
    const float hi = outer - margin, lo = inner + margin;
    float dx = std::clamp(p.x - centre.x, -hi, hi);
    float dz = std::clamp(p.z - centre.z, -hi, hi);
    if (std::max(std::abs(dx), std::abs(dz)) < lo) {
        // Inside the buildings' square: out through its nearest side.
        if (std::abs(dx) >= std::abs(dz))
            dx = dx < 0 ? -lo : lo;
        else
            dz = dz < 0 ? -lo : lo;
    }
    return {centre.x + dx, p.y, centre.z + dz};
}

std::vector<Vector3> Pavement::corners() const {
    const float m = (outer + inner) * 0.5f;
    return {centre + Vector3{-m, 0, -m}, centre + Vector3{m, 0, -m}, centre + Vector3{m, 0, m},
            centre + Vector3{-m, 0, m}};
}

}  // namespace game
