#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/raycast_vehicle.h"

namespace bl::carphysics {

// A wheel of a car, on a child object placed where the wheel's centre sits at rest. The car's
// driving component hangs it on the car's raycast vehicle; `wheelModel` (optional) is posed
// each frame, steering and spin included.
class CarWheel : public Component {
  public:
    float radius = 0.36f;             // metres
    float suspensionDistance = 0.3f;  // metres from the suspension top to the centre at rest
    float suspensionStiffness = 35;   // per kilogram of car
    Ref<GameObject> wheelModel;
    // A deflated tyre sits lower and grips less.
    float deflatedRadiusMultiplier = 0.8f;
    float deflatedGripMultiplier = 0.5f;

    bool isGrounded() const;
    // World centre of the wheel as the vehicle last saw it.
    Vector3 position() const;
    WheelState state() const;

    void deflate();
    void inflate();
    bool deflated() const { return deflated_; }
    // The grip the car wants times this wheel's own factor (deflated or not).
    float gripFactor() const { return deflated_ ? deflatedGripMultiplier : 1.0f; }

    // Set by the driving component that owns the vehicle.
    void hangOn(RaycastVehicle* vehicle, int index);
    int index() const { return index_; }
    RaycastVehicle* vehicle() const { return vehicle_; }
    // Poses the wheel model from the vehicle.
    void poseModel();

  private:
    RaycastVehicle* vehicle_ = nullptr;
    int index_ = -1;
    bool deflated_ = false;
};

// Builds the raycast vehicle of `car` (which carries the Rigidbody) and hangs every CarWheel
// below it on it, in child order; `wheels` receives them. Null without a Rigidbody.
std::unique_ptr<RaycastVehicle> hangWheels(GameObject& car, std::vector<CarWheel*>& wheels);

}  // namespace bl::carphysics
