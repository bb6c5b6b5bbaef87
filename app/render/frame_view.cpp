#include "app/render/frame_view.h"

#include <algorithm>
#include <cfloat>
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

bool FrameView::inShadowReach(Vector3 min, Vector3 max) const {
    if (!shadows) return false;
    // The lit shader looks up a little off the surface; a margin keeps such points inside.
    constexpr float kMargin = 0.25f;
    Vector3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p{(corner & 1) ? max.x + kMargin : min.x - kMargin,
                  (corner & 2) ? max.y + kMargin : min.y - kMargin,
                  (corner & 4) ? max.z + kMargin : min.z - kMargin};
        // The sun's view is orthographic: no division by w.
        Vector3 q = shadowMatrix.transformPoint(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    return lo.x < 1 && hi.x > -1 && lo.y < 1 && hi.y > -1 && lo.z < 1 && hi.z > -1;
}

}  // namespace bl::app
