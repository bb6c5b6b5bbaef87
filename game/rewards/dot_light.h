#pragma once

#include "engine/core/component.h"

namespace game {

// A rim light: its picture only (the wheel blinks them while it turns).
class DotLight : public bl::Component {
  public:
    bl::Ref<bl::GameObject> spRend;
};

}  // namespace game
