/*
 * Builds a car's raycast vehicle from its wheel objects and links each wheel to its slot in it.
 * hangWheels() creates the vehicle and hands ownership to the caller, while the wheels keep plain
 * pointers. They must therefore be hung on null or on another vehicle before the old one is used
 * again after its destruction.
 */
#include "packages/carphysics/car_wheel.h"

#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"

namespace bl::carphysics {

void CarWheel::hangOn(RaycastVehicle* vehicle, int index) {
    vehicle_ = vehicle;
    index_ = index;
    // A tyre may have gone flat before there was a vehicle, and hangWheels() passes the full
    // radius, so the smaller one is applied here: 0.36 * 0.8 = 0.288 m.
    if (vehicle_ && deflated_) vehicle_->setRadius(index_, radius * deflatedRadiusMultiplier);
}

WheelState CarWheel::state() const {
    if (!vehicle_ || index_ < 0) {
        // A wheel not yet hung reports its object's own pose, so position() still gives a sensible
        // answer.
        WheelState s;
        s.position = transform().position();
        s.rotation = transform().rotation();
        return s;
    }
    return vehicle_->wheel(index_);
}

bool CarWheel::isGrounded() const {
    return vehicle_ && vehicle_->isGrounded(index_);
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

std::unique_ptr<RaycastVehicle> hangWheels(GameObject& car, std::vector<CarWheel*>& wheels) {
    Rigidbody* body = car.getComponent<Rigidbody>();
    wheels.clear();
    if (!body) {
        logError("car '", car.name(), "' has no Rigidbody; it cannot drive");
        return nullptr;
    }
    auto vehicle = std::make_unique<RaycastVehicle>(*body);
    wheels = car.getComponentsInChildren<CarWheel>(true);
    const Transform& root = car.transform();
    for (CarWheel* w : wheels) {
        // Wheel objects sit at the wheel centre at rest; the suspension hangs from above it.
        const Vector3 centre = root.inverseTransformPoint(w->transform().position());
        WheelSettings s;
        // A centre at height 0.4 with 0.3 of suspension is attached at 0.7, so the rest length
        // leads back down to the placed centre.
        s.connectionPoint = centre + Vector3::up() * w->suspensionDistance;
        s.radius = w->radius;
        s.suspensionRestLength = w->suspensionDistance;
        s.suspensionStiffness = w->suspensionStiffness;
        // The sign of the car's local z decides, so the car's origin has to lie between its front
        // and rear wheels.
        s.front = centre.z > 0;
        w->hangOn(vehicle.get(), vehicle->addWheel(s));
    }
    return vehicle;
}

}  // namespace bl::carphysics
