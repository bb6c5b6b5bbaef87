/*
 * Turns world positions into places on the map widget. project() combines centre(), rotation() and
 * halfSize(), and pinned() then works on its result.
 */
#include "packages/minimap/minimap_view.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "packages/minimap/minimap.h"

namespace bl::minimap {

Vector3 MinimapView::centre() const {
    const Minimap* m = map.get();
    if (!m) return {};
    if (wholeMap) {
        return {(m->worldMin.x + m->worldMax.x) * 0.5f, 0, (m->worldMin.y + m->worldMax.y) * 0.5f};
    }
    return m->centre();
}

float MinimapView::halfSize() const {
    const Minimap* m = map.get();
    if (m && wholeMap) {
        // The longer side decides, so a world that is not square still fits. The floor of 1 keeps
        // project() from dividing by zero.
        return std::max(
            {(m->worldMax.x - m->worldMin.x) * 0.5f, (m->worldMax.y - m->worldMin.y) * 0.5f, 1.0f});
    }
    return std::max(radius, 1.0f);
}

float MinimapView::rotation() const {
    const Minimap* m = map.get();
    if (!m || wholeMap || !m->headingUp) return 0;
    return m->heading();
}

Vector2 MinimapView::project(Vector3 world) const {
    const Vector3 c = centre();
    const float dx = world.x - c.x, dz = world.z - c.z;
    const float a = rotation() * mathf::deg2Rad;
    const float s = std::sin(a), k = std::cos(a);
    // Along the view's right (east turned by the heading) and its up (the heading).
    const float right = dx * k - dz * s;
    // Facing east with a half-size of 140, a point 70 m east has right 0 and up 70, giving (0,
    // -0.5): straight above the centre, as y runs down.
    const float up = dx * s + dz * k;
    const float h = halfSize();
    return {right / h, -up / h};
}

Vector2 MinimapView::pinned(Vector2 p, float margin) {
    const float edge = 1 - margin;
    const float far = std::max(std::fabs(p.x), std::fabs(p.y));
    if (far <= edge) return p;
    // Scaling both axes alike keeps the direction: with a margin of 0.1, (1.8, 0.9) becomes (0.9,
    // 0.45).
    return p * (edge / far);
}

}  // namespace bl::minimap
