#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {

namespace physics_detail {
struct BodyState;
struct WorldState;
}  // namespace physics_detail

// How a force is applied: continuously over the next step (newtons), as an instant push
// (newton-seconds), or ignoring the mass (as an acceleration in m/s^2 or a velocity change in
// m/s).
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// Axes a body may not move along or turn about (world axes). Combine with |.
enum RigidbodyConstraints : std::uint32_t {
    kConstraintsNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Makes its object a simulated solid: the colliders on it and below it (down to the next
// body) become its shape. A dynamic body is moved by the simulation, which writes its pose back
// to the transform after every step; a script that moves the transform teleports it. A
// kinematic body follows its transform and pushes dynamic bodies out of its way.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms, above zero (default 1).
    float mass() const { return mass_; }
    void setMass(float kg);
    // Slowing per second of the linear velocity (0 none, 10 stops a car in about a second).
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    // Switching keeps the pose; a body made dynamic again starts at rest.
    void setIsKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    // Frozen axes keep the value they had when frozen, until the transform is moved.
    void setConstraints(std::uint32_t constraints);

    // Metres per second, world space.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    // The point the body turns about, in the object's local units. By default the middle of
    // its colliders; a car sets it low so it does not roll over.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    void resetCenterOfMass();
    // Velocity of a world point moving with the body (m/s).
    Vector3 pointVelocity(Vector3 worldPoint) const;

    // The object's pose as the body holds it.
    Vector3 position() const;
    Quaternion rotation() const;
    // Teleports body and transform at once.
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);
    // A kinematic body glides there during the next step (pushing what is in the way); a
    // dynamic one is teleported.
    void movePosition(Vector3 p);
    void moveRotation(Quaternion q);

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A force in the body's own axes.
    void addRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // A blast at `position`: pushes the body away from it with `force`, fading linearly to
    // nothing at `radius` from the body's centre (radius 0: no fading). `upwardsModifier`
    // lowers the blast point by that many metres for the direction, so bodies are lifted.
    void addExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // A body at rest for a while sleeps until something touches or pushes it.
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The engine's own bookkeeping of this body in the simulation.
    physics_detail::BodyState& physicsState() const { return *state_; }

  private:
    friend struct physics_detail::WorldState;
    // Makes the Bullet body if this body has none yet.
    void ensureBody();
    // Bullet's per-axis factors from the constraints.
    void applyConstraintFactors();
    void applyForce(Vector3 force, Vector3 relPoint, bool atPoint, ForceMode mode);

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint32_t constraints_ = kConstraintsNone;
    bool customCenterOfMass_ = false;
    Vector3 centerOfMass_;
    std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace bl
