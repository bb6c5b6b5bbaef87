#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace bl {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point;       // world position
    Vector3 normal;      // surface normal there, unit
    float distance = 0;  // metres from the ray's origin
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's body; absent for static colliders

    // The hit body's object when it has one, else the collider's object; null when gone.
    Transform* transform() const;
};

}  // namespace bl
