#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace bl {
class GameObject;
}

namespace bl::carphysics {

// The shape of a standard four-wheeled car.
struct CarSetup {
    Vector3 bodySize{1.9f, 1.3f, 4.5f};  // metres: width, height, length
    float mass = 1400;                   // kilograms
    float wheelbase = 2.7f;              // metres between the axles
    float track = 1.6f;                  // metres between left and right wheels
    float wheelRadius = 0.36f;
    float rideHeight = 0.25f;          // metres from the ground to the bottom of the body
    float centreOfMassHeight = 0.35f;  // metres above the ground: low keeps it upright
    std::string model = "car";
    Color colour = Color::hex(0x1d3f8f);
    bool drawn = true;     // add renderers (benchmarks leave them out)
    bool fuelTank = true;  // drivable cars: computer drivers never run dry
    // A traffic car's children as the game's ramming expects: "Lights" first, the intact
    // "Body" second and the inactive "Wreck" third, then the wheels.
    bool wreck = false;
};

// Adds to `root` (its origin on the ground, +z forward) what every car needs: a body with its
// chassis collider and centre of mass, the drawn body and four CarWheel children (WheelFL,
// WheelFR, WheelRL, WheelRR) with their drawn wheels. The driving component (a CarController
// or a traffic driver) is the caller's to add, after this.
void assembleCar(GameObject& root, const CarSetup& setup = {});

// assembleCar, then the package's own driving parts: CarController, CarAerodynamics,
// CarDamage and (unless CarSetup::fuelTank is off) FuelTank.
void assembleDrivableCar(GameObject& root, const CarSetup& setup = {});

}  // namespace bl::carphysics
