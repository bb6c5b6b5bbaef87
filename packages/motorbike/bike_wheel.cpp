#include "packages/motorbike/bike_wheel.h"

namespace bl::motorbike {

void BikeWheel::hangOn(RaycastVehicle& vehicle, const Transform& bike) {
    const Vector3 centre = bike.inverseTransformPoint(transform().position());
    WheelSettings s;
    s.connectionPoint = centre + Vector3::up() * suspensionDistance;
    s.radius = radius;
    s.suspensionRestLength = suspensionDistance;
    s.suspensionStiffness = suspensionStiffness;
    s.frictionSlip = grip;
    // Both wheels run under the bike's centre line; the controller alone decides the lean.
    s.rollInfluence = 0;
    s.front = centre.z > 0;
    vehicle_ = &vehicle;
    front_ = s.front;
    index_ = vehicle.addWheel(s);
}

bool BikeWheel::isGrounded() const {
    return vehicle_ && vehicle_->isGrounded(index_);
}

WheelState BikeWheel::state() const {
    if (vehicle_ && index_ >= 0) return vehicle_->wheel(index_);
    WheelState s;
    s.position = transform().position();
    s.rotation = transform().rotation();
    return s;
}

void BikeWheel::poseModel(Quaternion lean) const {
    GameObject* model = wheelModel.get();
    if (!model || !vehicle_) return;
    const WheelState s = vehicle_->wheel(index_);
    // In the air the contact is the bottom of the wheel's ray: it leans about that.
    model->transform().setPositionAndRotation(s.contactPoint + lean * (s.position - s.contactPoint),
                                              lean * s.rotation);
}

}  // namespace bl::motorbike
