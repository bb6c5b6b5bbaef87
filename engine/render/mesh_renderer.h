#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace bl {

enum class Shape { Box, Sphere, Cylinder, Capsule, Plane };

// Draws the object as a primitive, or as a named model built from primitives ("car",
// "motorbike", "helicopter", "boat", "person", "dog", ...), sized by `size` in local units
// and scaled by the transform. Static renderers never move and are batched.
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
    void setSharedMaterial(MaterialRef m) { material_ = std::move(m); }
    // This renderer's own material: the first call copies the shared one, so changes stay here.
    Material& material();

  private:
    MaterialRef material_ = std::make_shared<Material>();
    bool ownMaterial_ = false;
};

}  // namespace bl
