#pragma once

#include "engine/core/component.h"
#include "engine/physics/raycast_vehicle.h"

namespace bl::motorbike {

// One of a motorbike's two wheels, on a child object placed where the wheel's centre sits at
// rest: in front of the bike's centre it steers, behind it it drives. The BikeController hangs
// it on the bike's raycast vehicle; `wheelModel` (optional) is posed each frame, leaning with
// the drawn bike.
class BikeWheel : public Component {
  public:
    float radius = 0.32f;              // metres
    float suspensionDistance = 0.25f;  // metres from the suspension top to the centre at rest
    float suspensionStiffness = 60;    // per kilogram of bike: two wheels sag it about 8 cm
    // Tyre grip, about its friction coefficient: a sports tyre on dry tarmac.
    float grip = 2.0f;
    Ref<GameObject> wheelModel;

    bool isGrounded() const;
    bool isFront() const { return front_; }
    int index() const { return index_; }
    WheelState state() const;

    // Set by the BikeController that owns the vehicle.
    void hangOn(RaycastVehicle& vehicle, const Transform& bike);
    // Poses the wheel model from the vehicle, tilted by `lean` about its ground contact.
    void poseModel(Quaternion lean) const;

  private:
    RaycastVehicle* vehicle_ = nullptr;
    int index_ = -1;
    bool front_ = false;
};

}  // namespace bl::motorbike
