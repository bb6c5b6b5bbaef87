#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace bl {
class GameObject;
}

namespace bl::motorbike {

// The shape of a motorbike.
struct BikeSpec {
    Vector3 bodySize{0.7f, 1.1f, 2.1f};  // metres
    float mass = 220;                    // kilograms
    std::string model = "motorbike";
    Color colour = Color::hex(0x1d3f8f);
};

// Puts the body, its collider, the drawn bike and a BikeController on `root` (its origin on
// the ground, +z forward).
void buildBike(GameObject& root, const BikeSpec& spec = {});

}  // namespace bl::motorbike
