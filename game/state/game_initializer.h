#pragma once

#include "engine/core/component.h"

namespace game {

// The splash screen's timer: 10 s after it starts it loads the next scene, whatever the
// player does.
class GameInitializer : public bl::Component {
  public:
    // Build index of the scene to load; 1 is the main menu.
    int NextSceneIndex = 1;
    static constexpr float kSplashSeconds = 10;

    void start() override;
};

}  // namespace game
