#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game::orbit {

// The unsigned angle between two directions, in degrees.
float angleBetween(bl::Vector3 a, bl::Vector3 b);
// A linear blend of two rotations by `t` (0..1), renormalised, the short way round.
bl::Quaternion blend(bl::Quaternion a, bl::Quaternion b, float t);

}  // namespace game::orbit
