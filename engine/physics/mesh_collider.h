#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace bl {

// A triangle mesh in local units: static ground, ramps, quays. On a moving body a mesh collider
// takes its convex hull (a concave mesh cannot be simulated as a moving solid).
class MeshCollider : public Collider {
  public:
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Three indices per counter-clockwise triangle (seen from the side the normal points to).
    // Indices out of range drop the mesh with a log line.
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    ShapeDescription shape() const override;

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    bool convex_ = false;
};

}  // namespace bl
