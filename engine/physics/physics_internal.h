#pragma once

// Bullet's side of the physics types. Only the engine's physics sources include this header:
// no script sees a Bullet type.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {
class Collider;
class Engine;
class RaycastVehicle;
class Rigidbody;
}  // namespace bl

namespace bl::physics_detail {

// Points further apart than this are not a contact (metres).
inline constexpr float kContactOffset = 0.01f;

// Scripts' drag slows a velocity by 1 / (1 + dt * drag) per step; Bullet's damping d slows it
// by (1 - d)^dt. Steps are always 0.02 s, so the two are matched for that step.
inline float bulletDamping(float drag) {
    constexpr double dt = 0.02;
    if (drag <= 0) return 0;
    return static_cast<float>(1.0 - std::pow(1.0 + dt * drag, -1.0 / dt));
}

inline btVector3 toBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Where a ray from `from` to `to` enters a box object, worked out exactly: Bullet's iterative
// ray test loses centimetres on boxes hundreds of metres long (the city's ground). False when
// the object is not a box, the ray misses it, or starts inside it.
inline bool rayEntersBox(const btCollisionObject& o, const btVector3& from, const btVector3& to,
                         btScalar* fraction, btVector3* normal, bool* isBox) {
    *isBox = o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (!*isBox) return false;
    const auto* box = static_cast<const btBoxShape*>(o.getCollisionShape());
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btTransform& t = o.getWorldTransform();
    const btVector3 a = t.invXform(from);
    const btVector3 d = t.invXform(to) - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < SIMD_EPSILON) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i];
        btScalar t1 = (h[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    *fraction = enter;
    *normal = t.getBasis() * n;
    return true;
}

// What a Bullet collision object stands for; every object we add carries one as user pointer.
struct ObjectOwner {
    Rigidbody* body = nullptr;     // a body's compound
    Collider* collider = nullptr;  // a standalone collider: static, or a trigger
};

struct ColliderState {
    ObjectOwner owner;
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data of a mesh shape, which Bullet reads in place.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // Standalone object (static collider or trigger); null while the collider is part of a
    // body's compound.
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* body = nullptr;  // the body it moves with, in its compound or as a trigger
    bool inCompound = false;
    bool inWorld = false;
    bool queued = false;
    // Bumped whenever the collider leaves the world, so its old contacts are recognised as
    // gone rather than ended.
    std::uint32_t generation = 0;
    Vector3 builtScale;
    int layer = 0;
    std::int64_t standaloneIndex = -1;
};

struct BodyState {
    ObjectOwner owner;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;  // compound child i is children[i]
    std::vector<Collider*> triggers;  // triggers riding on this body
    std::vector<RaycastVehicle*> vehicles;
    // Centre of mass from the object's origin, in the object's rotated frame (metres).
    Vector3 comOffset;
    bool inWorld = false;
    bool queued = false;
    bool marked = false;        // listed for a rebuild
    bool glidePending = false;  // a kinematic move target for the next step
    std::uint32_t seenVersion = 0;
    Vector3 preStepVelocity;
    Vector3 lockedPosition;
    Quaternion lockedRotation;
    int layer = 0;
    std::int64_t listIndex = -1;
};

}  // namespace bl::physics_detail
