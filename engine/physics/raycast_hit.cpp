/*
 * Resolves a ray hit to a transform, trying the body first because its collider may sit on a child
 * object.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace bl {

Transform* RaycastHit::transform() const {
    if (Rigidbody* b = rigidbody.get()) return &b->transform();
    if (Collider* c = collider.get()) return &c->transform();
    return nullptr;
}

}  // namespace bl
