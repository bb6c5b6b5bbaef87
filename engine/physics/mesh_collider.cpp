/*
 * Checks the triangles given to a mesh collider, keeps them, and describes them to the physics
 * world by pointer. Both setters end in shapeChanged(), after the new data is in place.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/log/log.h"

namespace bl {

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    bool valid = indices.size() % 3 == 0;
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) valid = false;
    }
    if (!valid) {
        logError("mesh collider on '", gameObject().name(), "': ", indices.size(),
                 " indices do not make triangles of its ", vertices.size(),
                 " vertices; the mesh is left empty");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    shapeChanged();
}

ShapeDescription MeshCollider::shape() const {
    ShapeDescription d;
    d.kind = ShapeDescription::Kind::Mesh;
    d.center = center();
    // These point into this collider, and setMesh() refills the same vectors, so a description
    // must be read before the next change.
    d.vertices = &vertices_;
    d.indices = &indices_;
    d.convex = convex_;
    return d;
}

}  // namespace bl
