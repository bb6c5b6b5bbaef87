/*
 * Builds, combines, applies and inverts 4x4 transforms for column vectors. The builders start from
 * the identity that a default Matrix4 holds and write just the entries that differ, so a changed
 * default would break them. In a product the right-hand matrix acts first, which fixes the factor
 * order in trs() and view(). Points go through transformPoint(), which takes its divisor from
 * transformW(), while directions go through transformVector() and skip both translation and
 * divide.
 */
#include "engine/math/matrix4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace bl {

Matrix4 Matrix4::translation(Vector3 t) {
    Matrix4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::scaling(Vector3 s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::rotation(Quaternion q) {
    Matrix4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    // These terms assume a unit quaternion; any other length adds scale and skew. For a yaw of 90,
    // y = w = 0.7071, so column 2 becomes (1, 0, 0) and +z turns into +x.
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y + z * w);
    r.m[0][2] = 2 * (x * z - y * w);
    r.m[1][0] = 2 * (x * y - z * w);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z + x * w);
    r.m[2][0] = 2 * (x * z + y * w);
    r.m[2][1] = 2 * (y * z - x * w);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4 Matrix4::trs(Vector3 t, Quaternion q, Vector3 s) {
    // Scale acts first, along the object's own axes, then rotation, then translation, so neither
    // the scale nor the rotation moves the object's origin away from t.
    return translation(t) * rotation(q) * scaling(s);
}

Matrix4 Matrix4::view(Vector3 eye, Quaternion q) {
    // World to camera: undo the camera's pose, then flip z so +z forward looks down -z.
    Matrix4 flip = scaling({1, 1, -1});
    // The translation must act first so that the rotation turns around the eye. With the eye at
    // (0, 0, -10) and no rotation, the world origin moves to z = 10 and the flip puts it at -10.
    return flip * rotation(q.inverse()) * translation(-eye);
}

Matrix4 Matrix4::perspective(float fovDegrees, float aspect, float n, float f) {
    Matrix4 r;
    float t = 1.0f / std::tan(fovDegrees * mathf::deg2Rad * 0.5f);
    r.m[0][0] = t / aspect;
    r.m[1][1] = t;
    r.m[2][2] = (f + n) / (n - f);
    // This makes w equal to -z, the distance in front of the camera, so the divide shrinks far
    // things. The identity's 1 in m[3][3] must be cleared for that. With n = 1 and f = 3, z = -1
    // gives depth (2 - 3) / 1 = -1 and z = -3 gives (6 - 3) / 3 = 1.
    r.m[2][3] = -1;
    r.m[3][2] = 2 * f * n / (n - f);
    r.m[3][3] = 0;
    return r;
}

Matrix4 Matrix4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4 r;
    r.m[0][0] = 2 / (rt - l);
    r.m[1][1] = 2 / (t - b);
    r.m[2][2] = -2 / (f - n);
    // Shifts the middle of the range to 0: with l = 0 and rt = 800, x = 0 maps to -1 and x = 800
    // to 1.
    r.m[3][0] = -(rt + l) / (rt - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // Column c of the result is this matrix applied to column c of o.
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[k][row] * o.m[c][k];
            r.m[c][row] = s;
        }
    }
    return r;
}

Vector3 Matrix4::transformPoint(Vector3 p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = transformW(p);
    // Keeps the divide finite for points in the camera's plane. Points behind it keep their
    // negative w and come out mirrored, so a caller that must reject them has to test transformW()
    // itself.
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    return {x / w, y / w, z / w};
}

float Matrix4::transformW(Vector3 p) const {
    return m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
}

Vector3 Matrix4::transformVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::inverse() const {
    // Reads the matrix as 16 floats, with a[4 * c + r] being m[c][r]. inv collects the signed
    // cofactors, already transposed, so that dividing by the determinant is all that remains.
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4 r;
    // A matrix with no usable inverse yields the identity. The limit is absolute, so a uniform
    // scale of 1e-7, with a determinant of 1e-21, also counts as singular.
    if (std::fabs(det) < 1e-20f) return r;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / det;
    return r;
}

}  // namespace bl
