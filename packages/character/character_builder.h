#pragma once

#include <string>

#include "engine/math/color.h"

namespace bl {
class GameObject;
}

namespace bl::character {

// The shape of a walking person.
struct CharacterSetup {
    float height = 1.8f;       // metres, feet to crown
    float radius = 0.3f;       // metres
    float mass = 80;           // kilograms
    float stepHeight = 0.35f;  // metres: the highest kerb it walks onto
    std::string model = "police_officer";
    Color colour = Color::hex(0x1f3a68);
    bool drawn = true;  // add a renderer
};

// Adds to `root` (its origin at the feet, +z forward) a capsule that floats `stepHeight` above
// the feet, a Rigidbody with its rotation frozen, a CharacterController and (when drawn) a
// MeshRenderer with the officer's model on a child "Model" (its legs swing as it walks).
void assembleCharacter(GameObject& root, const CharacterSetup& setup = {});

}  // namespace bl::character
