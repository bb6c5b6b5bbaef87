#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace bl {
class GameObject;
}

namespace bl::motorbike {

// The shape of a police motorbike with its rider.
struct BikeSetup {
    Vector3 bodySize{0.55f, 0.75f, 1.9f};  // metres: width, height, length of the solid body
    float mass = 250;                      // kilograms, rider included
    float wheelbase = 1.45f;               // metres between the axles
    float wheelRadius = 0.32f;             // metres
    float rideHeight = 0.3f;               // metres from the ground to the bottom of the body
    float centreOfMassHeight = 0.55f;      // metres above the ground
    float seatHeight = 0.95f;              // metres above the ground: where the rider sits
    // The box the drawn model fills (wheels, screen and lights included), standing on the
    // ground: width, height, length in metres.
    Vector3 drawnSize{0.7f, 1.25f, 2.1f};
    std::string model = "motorbike";
    Color colour = Color::hex(0xf2f2f2);
    bool drawn = true;  // add renderers
};

// Makes `root` (its origin on the ground, +z forward) a rideable motorbike: a Rigidbody with
// the body's box collider and a low centre of mass; the leaning part "Lean" holding the drawn
// body "Body" (a MeshRenderer of the motorbike model, whose own wheels turn as it moves) and the
// rider's seat "Seat" (put the rider under "Lean" too); the wheels "FrontWheel" and "RearWheel"
// (BikeWheel, undrawn); and a BikeController whose riderBone is the seat and whose leanPivot is
// "Lean".
void buildBike(GameObject& root, const BikeSetup& setup = {});

}  // namespace bl::motorbike
