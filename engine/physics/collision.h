#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace bl {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch.
struct ContactPoint {
    Vector3 point;         // world position
    Vector3 normal;        // unit, pointing from the other side toward this one
    float separation = 0;  // metres; negative while the shapes overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// A collision as one side hears of it; the fields describe the other side.
struct Collision {
    Ref<Collider> collider;      // the other collider
    Ref<GameObject> gameObject;  // the other collider's object
    Ref<Rigidbody> rigidbody;    // the other side's body; absent for a static collider
    // The other side's velocity relative to this one (m/s), taken before the step resolved the
    // contact, so a crash reads the speed of the impact.
    Vector3 relativeVelocity;
    // Total push the contact gave this side during the step (newton-seconds).
    Vector3 impulse;
    std::vector<ContactPoint> contacts;  // empty on exit

    // The other side's body object when it has one, else the collider's object.
    Transform* transform() const;
};

}  // namespace bl
