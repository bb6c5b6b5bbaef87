#pragma once

#include "engine/math/vector3.h"

namespace bl {

// A unit rotation. Euler angles are in degrees, applied z, then x, then y (roll, pitch, yaw),
// so a yaw of 90 turns forward (+z) into right (+x).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion euler(float pitchX, float yawY, float rollZ);
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static float angle(Quaternion a, Quaternion b);

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    // Degrees in [0, 360) per axis, as an inspector shows them.
    Vector3 eulerAngles() const;
};

}  // namespace bl
