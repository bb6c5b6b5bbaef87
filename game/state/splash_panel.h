#pragma once

#include "engine/core/component.h"

namespace game {

// The splash screen's panel. It holds its settings and does nothing when it starts.
class SplashPanel : public bl::Component {
  public:
    int NextScene = 0;
    float time = 0;
};

}  // namespace game
