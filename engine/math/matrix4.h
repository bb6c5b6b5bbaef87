#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {

// A 4x4 matrix, column-major (m[column][row]) as OpenGL takes it.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 identity() { return {}; }
    static Matrix4 translation(Vector3 t);
    static Matrix4 scaling(Vector3 s);
    static Matrix4 rotation(Quaternion q);
    static Matrix4 trs(Vector3 t, Quaternion r, Vector3 s);
    // Right-handed view looking down -z in view space; our world forward is +z, so the camera's
    // forward maps to -z.
    static Matrix4 view(Vector3 eye, Quaternion rotation);
    // Vertical field of view in degrees; depth to -1..1.
    static Matrix4 perspective(float fovDegrees, float aspect, float nearClip, float farClip);
    static Matrix4 orthographic(float left, float right, float bottom, float top, float nearClip,
                                float farClip);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 transformPoint(Vector3 p) const;  // with the perspective divide
    Vector3 transformVector(Vector3 v) const;
    // Homogeneous w of a transformed point (negative behind a camera).
    float transformW(Vector3 p) const;
    Matrix4 inverse() const;
};

}  // namespace bl
