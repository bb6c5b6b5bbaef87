/*
 * Supplies small float helpers for clamping, blending, stepping and wrapping angles, plus the
 * degree and radian factors.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace bl::mathf {

inline constexpr float pi = 3.14159265358979f;
inline constexpr float deg2Rad = pi / 180.0f;
inline constexpr float rad2Deg = 180.0f / pi;

constexpr float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    // Clamping t keeps the result between a and b, so t = 1.5 gives b.
    return a + (b - a) * clamp01(t);
}
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Degrees wrapped to (-180, 180].
inline float wrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    // Including -180 here turns it into 180; 190 has already become -170 above.
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace bl::mathf
