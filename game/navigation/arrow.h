#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

// An arrow sign that cycles its pictures: every `TextureChangeSpeed` seconds (the first after
// half a second) the next of `ArrowTextures` goes on its material's main and glow textures.
class Arrow : public bl::Component {
  public:
    std::vector<std::string> ArrowTextures;
    float TextureChangeSpeed = 1;  // seconds
    int currentNumber = 0;
    bl::MaterialRef mat;  // the renderer's own material

    void start() override;

  private:
    void NextTexture();
};

}  // namespace game
