/*
 * Vector and quaternion helpers that still return a usable value for zero-length input.
 */
#include "game/frontend/orbit_math.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace game::orbit {

float angleBetween(bl::Vector3 a, bl::Vector3 b) {
    float m = a.magnitude() * b.magnitude();
    if (m <= 1e-12f) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp.
    return std::acos(bl::mathf::clamp(bl::Vector3::dot(a, b) / m, -1, 1)) * bl::mathf::rad2Deg;
}

bl::Quaternion blend(bl::Quaternion a, bl::Quaternion b, float t) {
    t = bl::mathf::clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so a negative dot flips b's sign.
    float s = d < 0 ? -1.0f : 1.0f;
    bl::Quaternion q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t,
                     a.z + (s * b.z - a.z) * t, a.w + (s * b.w - a.w) * t};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 1e-12f) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace game::orbit
