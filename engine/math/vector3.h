/*
 * Three-float arithmetic passed and returned by value, with the compound assignments built on the
 * plain operators. Whatever needs a length goes through sqrMagnitude and a square root, so those
 * functions are not constexpr while the others are. Division by a scalar is unchecked and leaves a
 * zero divisor to the caller.
 */
#pragma once

#include <cmath>

namespace bl {

// A position, direction or velocity in world units (metres); y is up.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; the zero vector stays zero.
    Vector3 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-6 count as zero, so callers must expect a result that is not unit
        // length.
        return m > 1e-6f ? *this / m : zero();
    }

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        // The order of arguments sets the sign: right cross up is forward, up cross right is back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Component-wise a / b, with 0 where b is 0 (a collapsed scale).
    static constexpr Vector3 safeDivide(Vector3 a, Vector3 b) {
        // Only an exact 0 is caught: (6, 4, 2) by (2, 0, 1) gives (3, 0, 2).
        return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
        // Clamping t keeps the result between a and b; t = 1.5 acts as 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Landing on the target exactly prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6,
        // 9, 10. The second test keeps the division below from a near-zero length.
        if (m <= maxDelta || m < 1e-6f) return target;
        return current + d / m * maxDelta;
    }
};

// A member operator cannot take the scalar on the left, so this forwards to it.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace bl
