#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace bl {

enum class Shape { Box, Sphere, Cylinder, Capsule, Plane };

// Draws the object as a primitive, or as a named model built from primitives (the names are in
// engine/render/models.h: "car", "motorbike", "helicopter", "boat", "person", "dog", ...),
// sized by `size` in local units and scaled by the transform. A shape fills the box `size`
// (a cylinder or capsule stands along y; a plane lies flat, facing up). A model fills `size`
// too, except that a renderer left at the default size draws the model at its natural size
// (a car is about 1.9 x 1.5 x 4.4 m). Static renderers never move and are batched.
//
// The material's colour (or its "_Color") paints the surface; the renderer also reads
// "_EmissionColor", "_Metallic" (0..1), "_Glossiness" (0..1), "_Transparency" (1 opaque, 0
// gone) and the keywords "REF" (a clear coat) and "FLAKES" (metallic flakes). A renderer whose
// material is named "Water", or whose object is tagged "Water", draws as water.
class MeshRenderer : public Component {
  public:
    Shape shape = Shape::Box;
    std::string model;  // empty: draw `shape`
    Vector3 size = Vector3::one();
    Vector3 offset;  // centre in local units
    bool isStatic = false;
    bool castShadows = true;

    // The material shared with other renderers.
    const MaterialRef& sharedMaterial() const { return material_; }
    // The renderer shares `m` from now on: a later material() copies it afresh.
    void setSharedMaterial(MaterialRef m) {
        material_ = std::move(m);
        ownMaterial_ = false;
    }
    // This renderer's own material: the first call copies the shared one, so changes stay here.
    Material& material();

  private:
    MaterialRef material_ = std::make_shared<Material>();
    bool ownMaterial_ = false;
};

}  // namespace bl
