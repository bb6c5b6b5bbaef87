#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl {

class Rigidbody;
namespace physics_detail {
struct VehicleState;
struct WorldState;
}  // namespace physics_detail

// One wheel of a raycast vehicle: a ray down from the suspension's top, a spring and a tyre.
struct WheelSettings {
    // Top of the suspension in the chassis object's local units (metres for an unscaled car).
    Vector3 connectionPoint;
    float radius = 0.35f;               // metres
    float suspensionRestLength = 0.3f;  // metres from the top to the wheel centre at rest
    // Spring per kilogram of car (1/s^2): 35 sags a car by about 7 cm.
    float suspensionStiffness = 35;
    float dampingCompression = 3.5f;    // per kilogram, while the spring shortens
    float dampingRelaxation = 5;        // per kilogram, while it lengthens
    float maxSuspensionTravel = 0.25f;  // metres the spring may shorten
    float maxSuspensionForce = 60000;   // newtons
    // Grip: about the tyre's friction coefficient (1.5 sticks, 0.6 slides).
    float frictionSlip = 1.5f;
    // How much of the tyre's sideways force rolls the car (0 none, 1 all): 0.1 keeps it flat.
    float rollInfluence = 0.1f;
    bool front = false;
};

// What a wheel did in the last step.
struct WheelState {
    bool grounded = false;
    Vector3 contactPoint;        // world; the bottom of the ray when in the air
    Vector3 contactNormal;       // world, unit
    float suspensionLength = 0;  // metres
    // 1 while the tyre grips, falling toward 0 as it slides.
    float skid = 1;
    Vector3 position;        // world centre of the wheel
    Quaternion rotation;     // world, steering and spin included
    float spin = 0;          // radians turned so far
    float angularSpeed = 0;  // radians per second about the axle, positive rolling forward
};

// A body driven on raycast wheels, for cars of every kind. The chassis body's forward is its
// object's +z and its up +y; positive steering turns right. Set the chassis' centre of mass
// before adding wheels. The vehicle works while its chassis is in the world, and goes quiet
// (every call harmless) once the chassis is destroyed.
class RaycastVehicle {
  public:
    explicit RaycastVehicle(Rigidbody& chassis);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    // The index of the new wheel.
    int addWheel(const WheelSettings& settings);
    int wheelCount() const;
    const WheelSettings& settings(int wheel) const;

    // Radians; positive turns right.
    void setSteering(int wheel, float radians);
    // Newtons pushing along the wheel's heading; negative drives backwards.
    void setEngineForce(int wheel, float newtons);
    // The most the brake may slow the wheel's contact in one step (newton-seconds).
    void setBrake(int wheel, float impulse);
    // The three above in one call, as a driver sets them every step.
    void setControls(int wheel, float radians, float newtons, float impulse);
    void setFrictionSlip(int wheel, float grip);
    void setRadius(int wheel, float metres);
    void setSuspensionStiffness(int wheel, float stiffness);

    WheelState wheel(int index) const;
    // The cheap parts of wheel(): whether it touched the ground in the last step, and how fast
    // it turns (radians per second).
    bool isGrounded(int index) const;
    float angularSpeed(int index) const;
    // Signed speed along the chassis' forward (m/s).
    float forwardSpeed() const;
    bool hasChassis() const;

  private:
    friend struct physics_detail::WorldState;
    bool valid(int wheel) const;
    void enterWorld();
    void leaveWorld();
    void bodyGone();
    void recordControls(std::vector<float>& out) const;
    std::size_t replayControls(std::span<const float> in, std::size_t at);

    std::unique_ptr<physics_detail::VehicleState> state_;
};

}  // namespace bl
