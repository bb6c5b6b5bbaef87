/*
 * Runs wheeled vehicles by putting Bullet's raycast vehicle on a rigid body and giving it a custom
 * wheel ray. Setters write steering, force and brake into Bullet's wheels; during the step Bullet
 * runs the vehicle as an action, casting the wheel rays through the raycaster, and the getters
 * read back what that left. Wheel settings are also kept as given, under the same index as
 * Bullet's wheels. enterWorld and leaveWorld keep the action list and the world's vehicle list in
 * step, and bodyGone drops the Bullet vehicle, after which the control setters do nothing.
 */
#include "engine/physics/raycast_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_state.h"
#include "engine/physics/rigid_body.h"

namespace bl {

namespace physics_detail {

namespace {

// Wheel rays see solid colliders on layers the chassis meets, never triggers or the chassis.
class WheelRaycaster final : public btVehicleRaycaster {
  public:
    // Keeps references only, so the world and the chassis must outlive every cast.
    WheelRaycaster(const WorldState& w, const Rigidbody& chassis) : w_(w), chassis_(chassis) {}

    // Bullet takes a non-null return as ground contact and turns m_distFraction, the share of the
    // ray travelled, into the suspension length. Null means the wheel hangs in the air.
    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Closest final : btCollisionWorld::ClosestRayResultCallback {
            Closest(const btVector3& a, const btVector3& b, const WorldState& w,
                    const btCollisionObject* self, int layer)
                : ClosestRayResultCallback(a, b), w_(w), self_(self), layer_(layer) {}
            // Runs once for each object the broadphase finds near the ray, and does two jobs: it
            // filters, and it answers boxes itself.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o == self_ || !o->hasContactResponse()) return false;
                const auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
                if (!owner) return false;
                // A collider that belongs to a body is judged by the body's layer, a lone one by
                // its own. The chassis layer picks the mask and the other layer picks the bit: for
                // chassis layer 3 and ground layer 5, bit 5 of layerMasks[3] decides.
                const int other = owner->body ? owner->body->physicsState().layer
                                              : owner->collider->physicsState().layer;
                if (!((w_.layerMasks[static_cast<std::size_t>(layer_)] >> other) & 1u))
                    return false;
                btScalar fraction;
                btVector3 normal;
                bool isBox;
                // The strict comparison keeps the nearest hit so far, whether it came from here or
                // from Bullet's own shape test, since both share m_closestHitFraction.
                if (rayEntersBox(*o, m_rayFromWorld, m_rayToWorld, &fraction, &normal, &isBox) &&
                    fraction < m_closestHitFraction) {
                    // Bullet asks from a const callback; the hit is this ray's own result.
                    auto& self = const_cast<Closest&>(*this);
                    self.m_closestHitFraction = fraction;
                    self.m_collisionObject = o;
                    self.m_hitNormalWorld = normal;
                    // The hit point lies that fraction along the ray: from height 1.0 down to 0.2,
                    // a fraction of 0.5 gives 0.6.
                    self.m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
                }
                // A box is already settled, hit or miss, so false keeps Bullet from testing it
                // again; other shapes go on to Bullet's test.
                return !isBox;
            }
            const WorldState& w_;
            const btCollisionObject* self_;
            int layer_;
        };
        // Read at each cast, so a changed chassis layer counts from the next ray.
        const BodyState& s = chassis_.physicsState();
        Closest ray(from, to, w_, s.body.get(), s.layer);
        w_.world->rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

  private:
    const WorldState& w_;
    const Rigidbody& chassis_;
};

}  // namespace

// The vehicle holds a plain pointer to the raycaster, so the raycaster is declared first and thus
// destroyed last.
struct VehicleState {
    Ref<Rigidbody> chassis;
    WorldState* world = nullptr;
    // As the caller gave them, with connection points relative to the object rather than the
    // centre of mass; the index matches Bullet's wheel index.
    std::vector<WheelSettings> wheels;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool inWorld = false;
    Vector3 comOffset;
};

}  // namespace physics_detail

using physics_detail::fromBt;
using physics_detail::toBt;

RaycastVehicle::RaycastVehicle(Rigidbody& chassis)
    : state_(std::make_unique<physics_detail::VehicleState>()) {
    auto& s = *state_;
    s.chassis = chassis;
    s.world = &physics_detail::worldOf(chassis);
    // Makes the Bullet body if there is none yet, because the vehicle below needs its pointer.
    s.world->attach(chassis);
    physics_detail::BodyState& body = chassis.physicsState();
    s.raycaster = std::make_unique<physics_detail::WheelRaycaster>(*s.world, chassis);
    s.vehicle = std::make_unique<btRaycastVehicle>(s.tuning, body.body.get(), s.raycaster.get());
    // Axis indices for right, up and forward: X, Y and Z.
    s.vehicle->setCoordinateSystem(0, 1, 2);
    body.vehicles.push_back(this);
    if (body.inWorld) enterWorld();
}

// Leaves the world first, since the world holds raw pointers to this object and its action.
RaycastVehicle::~RaycastVehicle() {
    leaveWorld();
    if (Rigidbody* b = state_->chassis.get()) std::erase(b->physicsState().vehicles, this);
}

bool RaycastVehicle::hasChassis() const {
    return state_->vehicle != nullptr && state_->chassis;
}

// May be called again while already in the world; it then only refreshes the wheel mounts and the
// activation state.
void RaycastVehicle::enterWorld() {
    auto& s = *state_;
    if (!s.vehicle) return;
    Rigidbody* b = s.chassis.get();
    if (!b) return;
    // The wheels hang from the centre-of-mass frame Bullet uses; follow it if it moved.
    s.comOffset = b->physicsState().comOffset;
    // Recomputed from the stored settings, not from Bullet's current value, so repeated calls
    // never add the offset twice. A mount at height 0.3 with the centre of mass at -0.2 becomes
    // 0.5.
    for (int i = 0; i < s.vehicle->getNumWheels(); ++i) {
        s.vehicle->getWheelInfo(i).m_chassisConnectionPointCS =
            toBt(s.wheels[static_cast<std::size_t>(i)].connectionPoint - s.comOffset);
    }
    // A kinematic chassis has no mass for the springs to carry: the wheels rest meanwhile.
    if (b->isKinematic()) {
        leaveWorld();
        return;
    }
    // Awake for good: a sleeping chassis would bank the springs' pushes and leap on waking.
    b->physicsState().body->forceActivationState(DISABLE_DEACTIVATION);
    // Adding the action a second time would make Bullet update the vehicle twice in each step.
    if (s.inWorld) return;
    s.world->world->addAction(s.vehicle.get());
    s.world->vehicles.push_back(this);
    s.inWorld = true;
}

void RaycastVehicle::leaveWorld() {
    auto& s = *state_;
    if (!s.inWorld) return;
    s.world->world->removeAction(s.vehicle.get());
    std::erase(s.world->vehicles, this);
    s.inWorld = false;
}

// The order matters: the world must let go of the action before the vehicle is destroyed. The
// stored settings survive, so settings() still answers while wheelCount() gives 0.
void RaycastVehicle::bodyGone() {
    leaveWorld();
    state_->vehicle.reset();
}

// A missing vehicle fails silently, while a bad index is logged: with four wheels, index 4 reports
// the range 0..3.
bool RaycastVehicle::valid(int wheel) const {
    if (!state_->vehicle) return false;
    if (wheel < 0 || wheel >= state_->vehicle->getNumWheels()) {
        logError("vehicle wheel ", wheel, " out of range 0..", state_->vehicle->getNumWheels() - 1);
        return false;
    }
    return true;
}

// Returns the new wheel's index, starting at 0, or -1 once the vehicle is gone. Bullet copies the
// tuning into the wheel, so the one tuning object is refilled for each call.
int RaycastVehicle::addWheel(const WheelSettings& w) {
    auto& s = *state_;
    if (!s.vehicle) return -1;
    Rigidbody* b = s.chassis.get();
    s.comOffset = b ? b->physicsState().comOffset : Vector3{};
    s.tuning.m_suspensionStiffness = w.suspensionStiffness;
    s.tuning.m_suspensionCompression = w.dampingCompression;
    s.tuning.m_suspensionDamping = w.dampingRelaxation;
    // Bullet wants centimetres here: 0.3 m becomes 30.
    s.tuning.m_maxSuspensionTravelCm = w.maxSuspensionTravel * 100;
    s.tuning.m_frictionSlip = w.frictionSlip;
    s.tuning.m_maxSuspensionForce = w.maxSuspensionForce;
    btWheelInfo& info = s.vehicle->addWheel(toBt(w.connectionPoint - s.comOffset),
                                            btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            w.suspensionRestLength, w.radius, s.tuning, w.front);
    // The tuning struct has no field for this, so it is set on the wheel itself.
    info.m_rollInfluence = w.rollInfluence;
    s.wheels.push_back(w);
    return s.vehicle->getNumWheels() - 1;
}

int RaycastVehicle::wheelCount() const {
    return state_->vehicle ? state_->vehicle->getNumWheels() : 0;
}

// Hands out a shared default for a bad index, so the reference is valid either way; a later
// addWheel may move the stored settings and invalidate it.
const WheelSettings& RaycastVehicle::settings(int wheel) const {
    static const WheelSettings none;
    if (wheel < 0 || static_cast<std::size_t>(wheel) >= state_->wheels.size()) return none;
    return state_->wheels[static_cast<std::size_t>(wheel)];
}

void RaycastVehicle::setSteering(int wheel, float radians) {
    if (valid(wheel)) state_->vehicle->setSteeringValue(radians, wheel);
}

// The force stays on the wheel until it is set again. Only a nonzero force wakes the chassis.
void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    if (!valid(wheel)) return;
    state_->vehicle->applyEngineForce(newtons, wheel);
    if (newtons != 0) {
        if (Rigidbody* b = state_->chassis.get()) b->wakeUp();
    }
}

void RaycastVehicle::setBrake(int wheel, float impulse) {
    if (valid(wheel)) state_->vehicle->setBrake(std::max(impulse, 0.0f), wheel);
}

// Does the work of the three setters above with a single index check, so a bad index logs once and
// changes nothing.
void RaycastVehicle::setControls(int wheel, float radians, float newtons, float impulse) {
    if (!valid(wheel)) return;
    btRaycastVehicle& v = *state_->vehicle;
    v.setSteeringValue(radians, wheel);
    v.applyEngineForce(newtons, wheel);
    v.setBrake(std::max(impulse, 0.0f), wheel);
    if (newtons != 0) {
        if (Rigidbody* b = state_->chassis.get()) b->wakeUp();
    }
}

// Bullet gets the value clamped to zero or more, while settings() reports it as given: -1 is 0 in
// Bullet and -1 there. The radius and stiffness setters follow the same pattern, the radius with a
// floor of 0.01 m.
void RaycastVehicle::setFrictionSlip(int wheel, float grip) {
    if (!valid(wheel)) return;
    state_->vehicle->getWheelInfo(wheel).m_frictionSlip = std::max(grip, 0.0f);
    state_->wheels[static_cast<std::size_t>(wheel)].frictionSlip = grip;
}

void RaycastVehicle::setRadius(int wheel, float metres) {
    if (!valid(wheel)) return;
    state_->vehicle->getWheelInfo(wheel).m_wheelsRadius = std::max(metres, 0.01f);
    state_->wheels[static_cast<std::size_t>(wheel)].radius = metres;
}

void RaycastVehicle::setSuspensionStiffness(int wheel, float stiffness) {
    if (!valid(wheel)) return;
    state_->vehicle->getWheelInfo(wheel).m_suspensionStiffness = std::max(stiffness, 0.0f);
    state_->wheels[static_cast<std::size_t>(wheel)].suspensionStiffness = stiffness;
}

// A bad index gives a default state without logging, unlike the setters.
WheelState RaycastVehicle::wheel(int index) const {
    WheelState out;
    if (!state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels()) return out;
    const btWheelInfo& w = state_->vehicle->getWheelInfo(index);
    out.grounded = w.m_raycastInfo.m_isInContact;
    out.contactPoint = fromBt(w.m_raycastInfo.m_contactPointWS);
    out.contactNormal = fromBt(w.m_raycastInfo.m_contactNormalWS);
    out.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    out.skid = w.m_skidInfo;
    out.position = fromBt(w.m_worldTransform.getOrigin());
    out.rotation = fromBt(w.m_worldTransform.getRotation());
    out.spin = w.m_rotation;
    // Bullet keeps the turn per step in radians, so dividing by the 0.02 s fixed step gives
    // radians per second: 0.5 becomes 25. The constant must match the step length, here and in
    // angularSpeed().
    out.angularSpeed = w.m_deltaRotation / 0.02f;
    return out;
}

bool RaycastVehicle::isGrounded(int index) const {
    if (!state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels()) return false;
    return state_->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

float RaycastVehicle::angularSpeed(int index) const {
    if (!state_->vehicle || index < 0 || index >= state_->vehicle->getNumWheels()) return 0;
    return state_->vehicle->getWheelInfo(index).m_deltaRotation / 0.02f;
}

// Projects the velocity onto the chassis's Z axis in world space, so reversing is negative and
// pure sideways sliding is 0. Facing +X at (12, 0, 5) gives 12.
float RaycastVehicle::forwardSpeed() const {
    Rigidbody* b = state_->chassis.get();
    if (!b || !b->physicsState().body) return 0;
    const btRigidBody& body = *b->physicsState().body;
    return body.getWorldTransform().getBasis().getColumn(2).dot(body.getLinearVelocity());
}

// Appends three floats per wheel in the order force, brake, steering, which replayControls relies
// on. It needs a live vehicle; those in the world's list have one, because bodyGone leaves the
// world before dropping it.
void RaycastVehicle::recordControls(std::vector<float>& out) const {
    const btRaycastVehicle& v = *state_->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const btWheelInfo& w = v.getWheelInfo(i);
        out.insert(out.end(), {w.m_engineForce, w.m_brake, w.m_steering});
    }
}

// Returns where the next vehicle's values begin: four wheels from 6 end at 18. A short record
// stops at the last whole triple, so with 16 floats it returns 15 and the fourth wheel keeps its
// old controls.
std::size_t RaycastVehicle::replayControls(std::span<const float> in, std::size_t at) {
    btRaycastVehicle& v = *state_->vehicle;
    for (int i = 0; i < v.getNumWheels() && at + 3 <= in.size(); ++i, at += 3) {
        v.applyEngineForce(in[at], i);
        v.setBrake(in[at + 1], i);
        v.setSteeringValue(in[at + 2], i);
    }
    return at;
}

}  // namespace bl
