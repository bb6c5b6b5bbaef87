#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/mesh_data.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace bl::app {

// What colours a part of a model: the renderer's material, or the model's own trim.
enum class PartRole : std::uint8_t {
    Paint,      // the material's colour (the part's own colour under a plain white material)
    Secondary,  // the material's "_SecondaryPaint" (else the part's own colour)
    Glass,
    Tyre,
    Rim,
    Chrome,
    Headlight,
    Taillight,
    SirenRed,  // light-bar lamps: they flash while the material's "SIREN" keyword is on
    SirenBlue,
    Lamp,  // a street lamp's bulb
    Skin,
    Fixed,  // the part's own colour whatever the material
};

// How a part moves on its own.
enum class Motion : std::uint8_t {
    None,
    Rotor,      // spins about y (a helicopter's main rotor)
    TailRotor,  // spins about x
    Wheel,      // rolls about x with the distance the object travels
    LegLeft,    // swing about x at the pivot while the object walks
    LegRight,
    ArmLeft,
    ArmRight,
    Wag,  // a dog's tail, about y
};

// One primitive of a model, in metres in the model's frame (x right, y up, z forward, the
// model standing on y = 0).
struct ModelPart {
    MeshKey mesh;
    Vector3 center;
    Vector3 size;
    Vector3 rotation;  // degrees
    PartRole role = PartRole::Paint;
    Color color = Color::white();
    Motion motion = Motion::None;
    Vector3 pivot;  // where a swinging part is hinged
    // How a painted part shines when the material does not say: negative for vehicle paint,
    // low for leaves, plastic and wood.
    float gloss = -1;
};

// A compound model, with the box that holds its parts.
struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    Vector3 center;  // of the bounding box, in the model's frame
    Vector3 size;    // of the bounding box: the model's natural size
};

// Every compound model the renderer knows, by the names of engine/render/models.h.
class ModelLibrary {
  public:
    // Null for an unknown name (the renderer then draws the renderer's shape).
    static const Model* find(std::string_view name);
    static const std::vector<Model>& all();
};

}  // namespace bl::app
