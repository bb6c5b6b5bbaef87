/*
 * Links a collider component to the physics world: enabling it or changing a setting queues it
 * there, disabling detaches it and destroying it makes the world forget it. The body and bounds
 * are read from state_, so they show the collider as last built and not a change still waiting in
 * the queue.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics_world_state.h"
#include "engine/physics/rigid_body.h"

namespace bl {

using physics_detail::fromBt;

namespace {

// Serials only ever grow, so two runs of a scenario order their colliders alike.
std::uint64_t nextColliderSerial() {
    static std::uint64_t next = 1;
    return next++;
}

}  // namespace

Collider::Collider()
    : serial_(nextColliderSerial()), state_(std::make_unique<physics_detail::ColliderState>()) {}

Collider::~Collider() {
    // The world may no longer exist at this point, so this call alone checks for one.
    if (auto* w = physics_detail::existingWorldOf(*this)) w->forget(*this);
}

void Collider::onEnable() {
    physics_detail::worldOf(*this).queue(*this);
}

void Collider::onDisable() {
    physics_detail::worldOf(*this).detach(*this);
}

void Collider::onDestroy() {
    physics_detail::worldOf(*this).forget(*this);
}

void Collider::shapeChanged() {
    // An inactive collider needs no queueing: onEnable() queues it later, with the settings it has
    // by then.
    if (!isActiveAndEnabled()) return;
    physics_detail::worldOf(*this).queue(*this);
}

void Collider::setIsTrigger(bool trigger) {
    // Setting the same value must not cause a rebuild, because the contact tracker treats a
    // rebuilt collider as a new one.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(Vector3 c) {
    center_ = c;
    shapeChanged();
}

void Collider::setFriction(float f) {
    friction_ = std::clamp(f, 0.0f, 1.0f);
    shapeChanged();
}

void Collider::setBounciness(float b) {
    bounciness_ = std::clamp(b, 0.0f, 1.0f);
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return state_->body;
}

Bounds Collider::bounds() const {
    const physics_detail::ColliderState& s = *state_;
    btVector3 lo, hi;
    // A collider with its own object in the world is measured at that object's transform.
    if (s.object && s.inWorld) {
        s.shape->getAabb(s.object->getWorldTransform(), lo, hi);
    } else if (s.inCompound && s.body) {
        // A collider that is part of a body has no placement of its own. Its position in children
        // is also its index in the compound shape, so the two lists must keep the same order.
        const physics_detail::BodyState& b = s.body->physicsState();
        const auto& children = b.children;
        const auto it = std::find(children.begin(), children.end(), this);
        const int index = static_cast<int>(it - children.begin());
        const btTransform child =
            b.body->getWorldTransform() * b.compound->getChildTransform(index);
        s.shape->getAabb(child, lo, hi);
    } else {
        // Not in the simulation: the box shrinks to a point at the object's position.
        const Vector3 p = transform().position();
        return {p, p};
    }
    return {fromBt(lo), fromBt(hi)};
}

}  // namespace bl
