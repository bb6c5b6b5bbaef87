/*
 * Collects boxes, loose triangles and a world's static colliders into one flat list of vertices
 * and indices. Boxes and meshes alike pass through addVertex(), which appends three floats, widens
 * the bounds and returns the new vertex's index. Nothing is merged or removed, so earlier indices
 * stay valid as more is added.
 */
#include "engine/navigation/nav_mesh_source.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"

namespace bl {

int NavMeshSource::addVertex(Vector3 v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    min_ = {std::min(min_.x, v.x), std::min(min_.y, v.y), std::min(min_.z, v.z)};
    max_ = {std::max(max_.x, v.x), std::max(max_.y, v.y), std::max(max_.z, v.z)};
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavMeshSource::addBox(Vector3 center, Vector3 size, Quaternion rotation) {
    const Vector3 h = size * 0.5f;
    int v[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the positive side in x, y and z: corner 6 is -x, +y, +z. The
        // top face therefore uses 2, 3, 6 and 7, the corners with bit 1 set.
        const Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        v[i] = addVertex(center + rotation * corner);
    }
    // Each face wound counter-clockwise seen from outside, so the top faces up.
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 4, 6, 2},
                             {1, 3, 7, 5}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        // Splits the quad along its first and third corners: the top becomes 2, 6, 7 and 2, 7, 3.
        indices_.insert(indices_.end(), {v[f[0]], v[f[1]], v[f[2]], v[f[0]], v[f[2]], v[f[3]]});
    }
}

void NavMeshSource::addTriangles(const std::vector<Vector3>& vertices,
                                 const std::vector<int>& indices) {
    // Read before the vertices go in: with 8 already stored, the caller's index 0 becomes 8.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (Vector3 v : vertices)
        addVertex(v);
    for (int i : indices)
        indices_.push_back(base + i);
}

void NavMeshSource::addStaticColliders(const World& world, std::uint32_t layerMask) {
    for (const auto& o : world.objects()) {
        if (!o || !o->activeInHierarchy() || !((layerMask >> o->layer()) & 1u)) continue;
        for (Collider* c : o->getComponents<Collider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody()) continue;
            const Transform& t = c->transform();
            if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
                std::vector<Vector3> world;
                // The centre is in local units, so it is added before the transform scales and
                // rotates it.
                for (Vector3 v : mesh->vertices())
                    world.push_back(t.transformPoint(v + mesh->center()));
                addTriangles(world, mesh->indices());
                continue;
            }
            Vector3 size;
            if (auto* box = dynamic_cast<BoxCollider*>(c)) {
                size = box->size();
            } else {
                const Bounds b = c->bounds();
                // These bounds are already in world space and axis-aligned, so no scale or
                // rotation is applied.
                addBox(b.center(), b.size());
                continue;
            }
            const Vector3 s = t.lossyScale();
            // The size is still local: a 1 m box on an object scaled by 3 becomes 3 m wide.
            addBox(t.transformPoint(c->center()), Vector3::scale(size, s), t.rotation());
        }
    }
}

}  // namespace bl
