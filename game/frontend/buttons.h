#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

// A paint button: a click puts `Mat` on the mesh of every object of `PaintObject`.
class Buttons : public bl::Component {
  public:
    bl::MaterialRef Mat;
    std::vector<bl::Ref<bl::GameObject>> PaintObject;

    void start() override;
    void Onclick();
};

}  // namespace game
