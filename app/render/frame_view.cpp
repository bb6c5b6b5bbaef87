#include "app/render/frame_view.h"

#include <cmath>

namespace bl::app {

Frustum Frustum::fromMatrix(const Matrix4& m) {
    // Rows of the column-major matrix; each plane is row 3 plus or minus one of the others.
    auto row = [&](int r) {
        return std::array<float, 4>{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]};
    };
    std::array<float, 4> w = row(3);
    Frustum f;
    for (int i = 0; i < 3; ++i) {
        std::array<float, 4> r = row(i);
        for (int k = 0; k < 4; ++k) {
            f.planes[static_cast<std::size_t>(2 * i)][static_cast<std::size_t>(k)] =
                w[static_cast<std::size_t>(k)] + r[static_cast<std::size_t>(k)];
            f.planes[static_cast<std::size_t>(2 * i + 1)][static_cast<std::size_t>(k)] =
                w[static_cast<std::size_t>(k)] - r[static_cast<std::size_t>(k)];
        }
    }
    for (auto& p : f.planes) {
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 1e-12f) {
            for (float& v : p)
                v /= len;
        }
    }
    return f;
}

bool Frustum::intersectsSphere(Vector3 c, float radius) const {
    for (const auto& p : planes) {
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    }
    return true;
}

}  // namespace bl::app
