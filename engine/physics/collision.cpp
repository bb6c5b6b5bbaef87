/*
 * Finds the other side's transform at the time of the call, giving null when neither its body nor
 * its object can be reached.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigid_body.h"

namespace bl {

Transform* Collision::transform() const {
    if (Rigidbody* b = rigidbody.get()) return &b->transform();
    if (GameObject* o = gameObject.get()) return &o->transform();
    return nullptr;
}

}  // namespace bl
