#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {

class World;

// The triangles a navigation mesh is built from: the walkable ground and the obstacles on it.
class NavMeshSource {
  public:
    // A box of full extents `size` at a pose; its top is walkable, its sides block.
    void addBox(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity());
    // Triangles in world space, counter-clockwise seen from above for walkable ones.
    void addTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices);
    // The static solid colliders (no body, not triggers) of the world on layers in `layerMask`:
    // boxes and meshes as they are, spheres and capsules as their bounding boxes.
    void addStaticColliders(const World& world, std::uint32_t layerMask = 0xffffffffu);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z
    const std::vector<int>& indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }
    // Lowest and highest corners of everything added.
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }

  private:
    int addVertex(Vector3 v);
    std::vector<float> vertices_;
    std::vector<int> indices_;
    Vector3 min_{1e30f, 1e30f, 1e30f};
    Vector3 max_{-1e30f, -1e30f, -1e30f};
};

}  // namespace bl
