/*
 * Creates rotations from angles, axes and directions, blends and compares them, and turns them
 * back into Euler angles. The formulas expect unit quaternions, so results that could drift from
 * unit length are normalized before they are returned. A quaternion and its negation are the same
 * rotation, which slerp() and angle() both allow for.
 */
#include "engine/math/quaternion.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace bl {

Quaternion Quaternion::euler(float pitchX, float yawY, float rollZ) {
    // q = qy * qx * qz
    Quaternion qx = angleAxis(pitchX, Vector3::right());
    Quaternion qy = angleAxis(yawY, Vector3::up());
    Quaternion qz = angleAxis(rollZ, Vector3::forward());
    return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * mathf::deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::cross(up, f).normalized();
    // With the default up, this covers looking straight up or down, where up and f are parallel
    // and their cross product vanishes.
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::cross(Vector3::forward(), f).normalized();
    Vector3 u = Vector3::cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it takes from the square root, so the choice
    // keeps that divisor away from zero. A yaw of 180 has trace -1 and w = 0; the m11 branch then
    // gets s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close to 1, sin(theta) nears zero and the division below loses precision, so rotations less
    // than about 3.6 degrees apart are blended linearly.
    if (d > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push d just above 1, where acos would return NaN.
    return 2.0f * std::acos(std::fmin(d, 1.0f)) * mathf::rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of euler(): q = qy * qx * qz.
    float sinPitch = 2.0f * (w * x - y * z);
    float pitch;
    // Rounding can also take sinPitch past 1, outside asin's domain, so pitches within about 0.26
    // degrees of vertical become exactly 90 or -90.
    if (std::fabs(sinPitch) >= 0.99999f) {
        pitch = std::copysign(90.0f, sinPitch);
    } else {
        pitch = std::asin(sinPitch) * mathf::rad2Deg;
    }
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * mathf::rad2Deg;
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * mathf::rad2Deg;
    auto wrap = [](float a) {
        float r = std::fmod(a, 360.0f);
        if (r < 0) r += 360.0f;
        // A tiny negative angle would otherwise show as nearly 360; -90 still becomes 270.
        return r >= 359.9995f ? 0.0f : r;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

}  // namespace bl
