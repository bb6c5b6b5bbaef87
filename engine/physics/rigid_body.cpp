/*
 * Carries mass, velocity, pose and pushes between a component and the Bullet body kept in state_.
 * Settings live in the component's own fields, so they hold before a body exists. Mass, centre of
 * mass and kinematic changes queue a body that is in the world, while drag and gravity go straight
 * to Bullet. Calls that push make the body on demand. Bullet's origin is the centre of mass, so
 * poses pass through comOffset both ways.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world_state.h"

namespace bl {

using physics_detail::fromBt;
using physics_detail::toBt;
using physics_detail::worldOf;

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>()) {}

void Rigidbody::ensureBody() {
    if (!state_->body) worldOf(*this).attach(*this);
}

Rigidbody::~Rigidbody() {
    if (auto* w = physics_detail::existingWorldOf(*this)) w->forget(*this);
}

void Rigidbody::onEnable() {
    auto& w = worldOf(*this);
    w.queue(*this);
    w.queueColliders(gameObject());
}

void Rigidbody::onDisable() {
    worldOf(*this).detach(*this);
}

void Rigidbody::onDestroy() {
    worldOf(*this).forget(*this);
}

void Rigidbody::setMass(float kg) {
    // Written as !(kg > 0) so that NaN fails along with zero and negatives; infinity needs the
    // second test.
    if (!(kg > 0) || !std::isfinite(kg)) {
        logError("mass ", kg, " for '", gameObject().name(), "' is not above 0; it stays ", mass_);
        return;
    }
    mass_ = kg;
    if (state_->inWorld) worldOf(*this).queue(*this);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (state_->body) {
        state_->body->setDamping(physics_detail::bulletDamping(drag_),
                                 physics_detail::bulletDamping(angularDrag_));
    }
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    // Bullet takes both dampings in one call, so setDrag passes on the new angular value with the
    // unchanged linear one.
    setDrag(drag_);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (!state_->body) return;
    btRigidBody& b = *state_->body;
    // The flag keeps Bullet's world from handing its own gravity back to the body. Without the
    // wake-up below, a sleeping body would hang where it is when gravity returns.
    b.setFlags(use ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(use ? worldOf(*this).world->getGravity() : btVector3(0, 0, 0));
    b.activate(true);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (state_->body) {
        state_->body->setLinearVelocity(btVector3(0, 0, 0));
        state_->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    if (state_->inWorld) worldOf(*this).queue(*this);
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
    constraints_ = constraints & kFreezeAll;
    applyConstraintFactors();
}

void Rigidbody::applyConstraintFactors() {
    // Taken before the body test, so the pose to hold is recorded even when no body exists yet.
    state_->lockedPosition = position();
    state_->lockedRotation = rotation();
    if (!state_->body) return;
    btRigidBody& b = *state_->body;
    auto free = [&](std::uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    const btVector3 lin(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ));
    const btVector3 ang(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ));
    b.setLinearFactor(lin);
    b.setAngularFactor(ang);
    // The factors scale only later pushes, so speed already present on a frozen axis is removed
    // here: with Y frozen, (3, -2, 1) becomes (3, 0, 1).
    b.setLinearVelocity(b.getLinearVelocity() * lin);
    b.setAngularVelocity(b.getAngularVelocity() * ang);
}

Vector3 Rigidbody::velocity() const {
    return state_->body ? fromBt(state_->body->getLinearVelocity()) : Vector3{};
}

void Rigidbody::setVelocity(Vector3 v) {
    if (isKinematic_) return;
    ensureBody();
    btRigidBody& b = *state_->body;
    b.setLinearVelocity(toBt(v) * b.getLinearFactor());
    b.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_->body ? fromBt(state_->body->getAngularVelocity()) : Vector3{};
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (isKinematic_) return;
    ensureBody();
    btRigidBody& b = *state_->body;
    b.setAngularVelocity(toBt(w) * b.getAngularFactor());
    b.activate(true);
}

Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    // comOffset includes the object's scale, so the scale is divided out: 1 m at scale 2 is 0.5
    // local units.
    return Vector3::safeDivide(state_->comOffset, transform().lossyScale());
}

void Rigidbody::setCenterOfMass(Vector3 local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (state_->inWorld) worldOf(*this).queue(*this);
}

void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    if (state_->inWorld) worldOf(*this).queue(*this);
}

Vector3 Rigidbody::pointVelocity(Vector3 worldPoint) const {
    if (!state_->body) return {};
    const btRigidBody& b = *state_->body;
    // Bullet wants the point as an offset from the centre of mass in world axes and adds the
    // spin's share: turning at (0, 2, 0), a point 3 m along z gains (6, 0, 0).
    return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    if (!state_->inWorld) return transform().position();
    const btTransform& t = state_->body->getWorldTransform();
    // Steps back from the centre of mass to the object's origin: a centre at height 1 with an
    // offset of 0.5 up puts an upright object at 0.5.
    return fromBt(t.getOrigin()) - fromBt(t.getRotation()) * state_->comOffset;
}

Quaternion Rigidbody::rotation() const {
    if (!state_->inWorld) return transform().rotation();
    return fromBt(state_->body->getWorldTransform().getRotation());
}

void Rigidbody::setPosition(Vector3 p) {
    transform().setPosition(p);
    if (state_->inWorld) worldOf(*this).teleport(*this);
}

void Rigidbody::setRotation(Quaternion q) {
    transform().setRotation(q);
    if (state_->inWorld) worldOf(*this).teleport(*this);
}

void Rigidbody::movePosition(Vector3 p) {
    if (!isKinematic_ || !state_->inWorld) {
        setPosition(p);
        return;
    }
    btTransform t = state_->body->getWorldTransform();
    // The target is the object's origin, Bullet's is the centre of mass. Only the body moves here;
    // the transform is left alone and glidePending marks the move.
    t.setOrigin(toBt(p + fromBt(t.getRotation()) * state_->comOffset));
    state_->body->setWorldTransform(t);
    state_->glidePending = true;
}

void Rigidbody::moveRotation(Quaternion q) {
    if (!isKinematic_ || !state_->inWorld) {
        setRotation(q);
        return;
    }
    btTransform t = state_->body->getWorldTransform();
    // Found with the old rotation, so that the object's origin stays put and the centre of mass
    // swings round it: offset (0, 0, 1) turned 90 degrees about y goes to (1, 0, 0).
    const Vector3 objectPos = fromBt(t.getOrigin()) - fromBt(t.getRotation()) * state_->comOffset;
    q = q.normalized();
    t.setRotation(toBt(q));
    t.setOrigin(toBt(objectPos + q * state_->comOffset));
    state_->body->setWorldTransform(t);
    state_->glidePending = true;
}

// relPoint runs from the centre of mass in world axes. Bullet gathers forces until the step, while
// impulses change the velocity at once. The modes that ignore mass multiply by mass_ to cancel
// Bullet's division: 3 m/s^2 on 1200 kg is 3600 N. A NaN or infinite force is dropped, as it would
// spread into the pose.
void Rigidbody::applyForce(Vector3 force, Vector3 relPoint, bool atPoint, ForceMode mode) {
    if (isKinematic_ || !std::isfinite(force.x) || !std::isfinite(force.y) ||
        !std::isfinite(force.z)) {
        return;
    }
    ensureBody();
    btRigidBody& b = *state_->body;
    const btVector3 f = toBt(force);
    const btVector3 r = toBt(relPoint);
    switch (mode) {
        case ForceMode::Force:
            atPoint ? b.applyForce(f, r) : b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            atPoint ? b.applyForce(f * mass_, r) : b.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            atPoint ? b.applyImpulse(f, r) : b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            atPoint ? b.applyImpulse(f * mass_, r) : b.applyCentralImpulse(f * mass_);
            break;
    }
    b.activate(true);
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    applyForce(force, {}, false, mode);
}

void Rigidbody::addRelativeForce(Vector3 force, ForceMode mode) {
    applyForce(rotation() * force, {}, false, mode);
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    ensureBody();
    btRigidBody& b = *state_->body;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Ignoring the mass: scale by the inertia so the body turns at the given rate.
        const btVector3 inv = b.getInvInertiaDiagLocal();
        const btMatrix3x3& basis = b.getWorldTransform().getBasis();
        // Vector times matrix applies the transpose, which brings the torque into the body's axes,
        // where the inertia is diagonal. Dividing by the inverse then gives the torque for the
        // wanted rate: 3 at an inverse of 0.5 is 6. An axis with inverse 0 cannot turn and gets
        // none.
        btVector3 local = t * basis;
        for (int i = 0; i < 3; ++i)
            local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
        t = basis * local;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        b.applyTorque(t);
    } else {
        b.applyTorqueImpulse(t);
    }
    b.activate(true);
}

void Rigidbody::addRelativeTorque(Vector3 torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    ensureBody();
    const Vector3 com = fromBt(state_->body->getCenterOfMassPosition());
    const Vector3 centre = state_->inWorld ? com : position();
    applyForce(force, worldPoint - centre, true, mode);
}

void Rigidbody::addExplosionForce(float force, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    ensureBody();
    const Vector3 centre =
        state_->inWorld ? fromBt(state_->body->getCenterOfMassPosition()) : this->position();
    const float distance = Vector3::distance(centre, position);
    if (radius > 0 && distance > radius) return;
    // A force of 1000 with radius 10 gives 600 at 4 m and nothing at 10. The lowered point below
    // changes only the direction: a body 3 m to the side with a modifier of 4 is pushed along
    // (0.6, 0.8).
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    const Vector3 from = position - Vector3::up() * upwardsModifier;
    Vector3 dir = (centre - from).normalized();
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    applyForce(dir * (force * falloff), {}, false, mode);
}

bool Rigidbody::isSleeping() const {
    return state_->body && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    if (!state_->body || isKinematic_) return;
    btRigidBody& b = *state_->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (state_->body && !isKinematic_) state_->body->activate(true);
}

}  // namespace bl
