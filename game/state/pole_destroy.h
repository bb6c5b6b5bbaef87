#pragma once

#include "engine/core/component.h"

namespace game {

// Parts of a breakable pole.
class PoleDestroy : public bl::Component {
  public:
    bl::Ref<bl::GameObject> body;
    bl::Ref<bl::GameObject> particleEffect;
    float particleDuration = 2;
};

}  // namespace game
