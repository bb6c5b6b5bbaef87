#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace bl::app {

// The primitive meshes the renderer draws everything with. Each fills the unit box centred on
// the origin: cylinders, cones and capsules stand along y, the plane lies at y = 0 facing up,
// the wedge rises from its -z edge to its +z edge.
enum class MeshKind : std::uint8_t { Box, Sphere, Cylinder, Cone, Capsule, Plane, Wedge };

// A mesh kind and, for capsules, their height in quarters of their width (a capsule that is
// twice as tall as wide is 8), so round ends stay round at any proportion. Coarse meshes have
// fewer sides: static scenery uses them, since a software renderer pays for every triangle;
// distant ones fewer still, for static scenery seen from afar.
struct MeshKey {
    MeshKind kind = MeshKind::Box;
    std::uint8_t variant = 0;
    bool coarse = false;
    bool distant = false;
    auto operator<=>(const MeshKey&) const = default;
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

// Triangles on the CPU: built once per mesh kind, then uploaded or merged into batches.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    static MeshData build(MeshKey key);
    // The key of a capsule of this height-to-width ratio (rounded to a quarter).
    static MeshKey capsuleKey(float heightOverWidth);
    // Height over width of a capsule key.
    static float capsuleRatio(MeshKey key);

    static MeshData box();
    static MeshData sphere(int segments, int rings);
    static MeshData cylinder(int segments);
    static MeshData cone(int segments);
    static MeshData capsule(float heightOverWidth, int segments, int rings);
    static MeshData plane();
    static MeshData wedge();
};

}  // namespace bl::app
