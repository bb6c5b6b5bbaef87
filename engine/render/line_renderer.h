#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace bl {

// A ribbon through points (the route arrows); its material's texture offset scrolls it.
class LineRenderer : public Component {
  public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 1;
    float endWidth = 1;
    float textureTiling = 1;  // texture repeats per metre
    MaterialRef material = std::make_shared<Material>("Line");
};

}  // namespace bl
