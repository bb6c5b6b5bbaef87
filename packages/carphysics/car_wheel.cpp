#include "packages/carphysics/car_wheel.h"

namespace bl::carphysics {

void CarWheel::hangOn(RaycastVehicle* vehicle, int index) {
    vehicle_ = vehicle;
    index_ = index;
    if (vehicle_ && deflated_) vehicle_->setRadius(index_, radius * deflatedRadiusMultiplier);
}

WheelState CarWheel::state() const {
    if (!vehicle_ || index_ < 0) {
        WheelState s;
        s.position = transform().position();
        s.rotation = transform().rotation();
        return s;
    }
    return vehicle_->wheel(index_);
}

bool CarWheel::isGrounded() const {
    return state().grounded;
}

Vector3 CarWheel::position() const {
    return state().position;
}

void CarWheel::deflate() {
    deflated_ = true;
    if (vehicle_) vehicle_->setRadius(index_, radius * deflatedRadiusMultiplier);
}

void CarWheel::inflate() {
    deflated_ = false;
    if (vehicle_) vehicle_->setRadius(index_, radius);
}

void CarWheel::poseModel() {
    GameObject* model = wheelModel.get();
    if (!model || !vehicle_) return;
    const WheelState s = vehicle_->wheel(index_);
    model->transform().setPositionAndRotation(s.position, s.rotation);
}

}  // namespace bl::carphysics
