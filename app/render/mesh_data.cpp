/*
 * Generates the vertices and triangle indices of unit-sized primitives in code. A key picks the
 * shape and its level of detail, and the builders assemble it from helpers that append flat faces,
 * rings, walls between rings and discs to one mesh. Indices are offset by the vertices already
 * present, so helpers can follow one another. Triangles are wound so that cross(b - a, c - a)
 * points out of the solid, and new shapes have to keep that order.
 */
#include "app/render/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace bl::app {

namespace {

// The corners run around the face so that cross(b - a, c - a) agrees with n, which is stored as
// given and not checked. The box's +x face goes up and then towards +z, giving (1, 0, 0).
void quad(MeshData& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vector3 p : {a, b, c, d})
        m.vertices.push_back({p, n});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

// The flat normal comes from the corner order, so swapping two corners flips both facing and
// lighting.
void triangle(MeshData& m, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::cross(b - a, c - a).normalized();
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vector3 p : {a, b, c})
        m.vertices.push_back({p, n});
    for (std::uint32_t i : {0u, 1u, 2u})
        m.indices.push_back(base + i);
}

// A ring of `segments` around y at height y and radius r, with normals from `normal(angle)`.
template <class NormalFn>
std::uint32_t ring(MeshData& m, int segments, float y, float r, NormalFn normal) {
    auto first = static_cast<std::uint32_t>(m.vertices.size());
    // One vertex more than there are segments: the last repeats the first position after a full
    // turn, so stitch and cap can use k + 1 without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(segments) * 2 * mathf::pi;
        m.vertices.push_back({{std::sin(a) * r, y, std::cos(a) * r}, normal(a)});
    }
    return first;
}

// Joins two rings of the same count with triangles facing outward.
void stitch(MeshData& m, std::uint32_t lower, std::uint32_t upper, int segments) {
    for (int i = 0; i < segments; ++i) {
        auto k = static_cast<std::uint32_t>(i);
        // Two triangles per segment; where one ring has radius zero, one of them collapses to a
        // line and covers nothing.
        m.indices.insert(m.indices.end(), {lower + k, lower + k + 1, upper + k + 1, lower + k,
                                           upper + k + 1, upper + k});
    }
}

// A flat disc at height y facing up (or down).
void cap(MeshData& m, int segments, float y, float r, bool up) {
    Vector3 n = up ? Vector3::up() : Vector3::down();
    auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n});
    // The rim gets its own vertices with the disc's normal; sharing the wall's would round off the
    // shading at the edge.
    std::uint32_t first = ring(m, segments, y, r, [n](float) { return n; });
    for (int i = 0; i < segments; ++i) {
        auto k = static_cast<std::uint32_t>(i);
        if (up) {
            m.indices.insert(m.indices.end(), {centre, first + k, first + k + 1});
        } else {
            m.indices.insert(m.indices.end(), {centre, first + k + 1, first + k});
        }
    }
}

}  // namespace

MeshData MeshData::build(MeshKey key) {
    // Distant wins over coarse when both are set.
    int sides = key.distant ? 6 : key.coarse ? 10 : 18;
    switch (key.kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Sphere:
            return sphere(sides, key.distant ? 4 : key.coarse ? 7 : 12);
        case MeshKind::Cylinder:
            return cylinder(sides);
        case MeshKind::Cone:
            return cone(sides);
        case MeshKind::Capsule:
            return capsule(capsuleRatio(key), sides, key.distant ? 2 : key.coarse ? 3 : 5);
        case MeshKind::Plane:
            return plane();
        case MeshKind::Wedge:
            return wedge();
    }
    // Reached only by a kind outside the enum.
    return box();
}

MeshKey MeshData::capsuleKey(float heightOverWidth) {
    // Clamping first keeps the result between 4 and 64, which fits the byte. A ratio of 2.1 gives
    // 8.4, rounds to 8 and is drawn as 2.0.
    float quarters = std::round(std::clamp(heightOverWidth, 1.0f, 16.0f) * 4);
    return {MeshKind::Capsule, static_cast<std::uint8_t>(quarters)};
}

float MeshData::capsuleRatio(MeshKey key) {
    // A variant of 0, the default, is raised to a ratio of 1, a capsule with no straight part.
    return std::max(1.0f, static_cast<float>(key.variant) / 4.0f);
}

MeshData MeshData::box() {
    MeshData m;
    const float h = 0.5f;
    quad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, Vector3::right());
    quad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, Vector3::left());
    quad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Vector3::up());
    quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, Vector3::down());
    quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward());
    quad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, Vector3::back());
    return m;
}

MeshData MeshData::sphere(int segments, int rings) {
    MeshData m;
    std::uint32_t previous = 0;
    // From the bottom pole to the top. The pole rings shrink to a point but keep their full vertex
    // count, so stitch needs no special case.
    for (int j = 0; j <= rings; ++j) {
        float v = static_cast<float>(j) / static_cast<float>(rings) * mathf::pi;
        float y = -std::cos(v) * 0.5f, r = std::sin(v) * 0.5f;
        std::uint32_t current = ring(m, segments, y, r, [v](float a) {
            return Vector3{std::sin(a) * std::sin(v), -std::cos(v), std::cos(a) * std::sin(v)};
        });
        if (j > 0) stitch(m, previous, current, segments);
        previous = current;
    }
    return m;
}

MeshData MeshData::cylinder(int segments) {
    MeshData m;
    auto side = [](float a) { return Vector3{std::sin(a), 0, std::cos(a)}; };
    std::uint32_t lower = ring(m, segments, -0.5f, 0.5f, side);
    std::uint32_t upper = ring(m, segments, 0.5f, 0.5f, side);
    stitch(m, lower, upper, segments);
    cap(m, segments, 0.5f, 0.5f, true);
    cap(m, segments, -0.5f, 0.5f, false);
    return m;
}

MeshData MeshData::cone(int segments) {
    MeshData m;
    // The slope's normal leans up by the cone's half-angle (radius 0.5 over height 1).
    float up = 0.5f / std::sqrt(1.25f), out = 1.0f / std::sqrt(1.25f);
    auto side = [=](float a) { return Vector3{std::sin(a) * out, up, std::cos(a) * out}; };
    std::uint32_t lower = ring(m, segments, -0.5f, 0.5f, side);
    // The tip is a whole ring of coincident vertices, each with its own slope normal, where a
    // single vertex could hold one direction only.
    std::uint32_t upper = ring(m, segments, 0.5f, 0.0f, side);
    stitch(m, lower, upper, segments);
    cap(m, segments, -0.5f, 0.5f, false);
    return m;
}

MeshData MeshData::capsule(float heightOverWidth, int segments, int rings) {
    MeshData m;
    float r = 0.5f;
    // Half the straight section, taking the width as 1. For a ratio of 2 it is 0.5 and scale is
    // 0.5, so the lowest point is (-0.5 - 0.5) * 0.5 = -0.5, the unit box's floor.
    float half = std::max(0.0f, heightOverWidth * 0.5f - r);
    // Normalised to the unit box: the whole capsule is divided by its height.
    float scale = 1.0f / std::max(1.0f, heightOverWidth);
    std::uint32_t previous = 0;
    bool first = true;
    auto addRing = [&](float v, float centre) {
        float y = (centre - std::cos(v) * r) * scale, rr = std::sin(v) * r;
        std::uint32_t current = ring(m, segments, y, rr, [v](float a) {
            return Vector3{std::sin(a) * std::sin(v), -std::cos(v), std::cos(a) * std::sin(v)};
        });
        if (!first) stitch(m, previous, current, segments);
        first = false;
        previous = current;
    };
    for (int j = 0; j <= rings; ++j)
        addRing(static_cast<float>(j) / static_cast<float>(rings) * mathf::pi * 0.5f, -half);
    // The upper half repeats the equator, shifted up to +half; stitching it to the lower half's
    // last ring forms the straight wall.
    for (int j = 0; j <= rings; ++j)
        addRing((0.5f + static_cast<float>(j) / static_cast<float>(rings) * 0.5f) * mathf::pi,
                half);
    // The mesh is squashed in y to fit the unit box; its normals lean the other way, so the
    // renderer's stretch back to the capsule's height restores them.
    for (MeshVertex& v : m.vertices) {
        v.normal.y /= scale;
        v.normal = v.normal.normalized();
    }
    return m;
}

MeshData MeshData::plane() {
    MeshData m;
    quad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, Vector3::up());
    return m;
}

MeshData MeshData::wedge() {
    MeshData m;
    const float h = 0.5f;
    Vector3 slope = Vector3{0, 1, -1}.normalized();
    quad(m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, slope);
    quad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, Vector3::down());
    quad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Vector3::forward());
    triangle(m, {h, -h, -h}, {h, h, h}, {h, -h, h});
    triangle(m, {-h, -h, h}, {-h, h, h}, {-h, -h, -h});
    return m;
}

}  // namespace bl::app
