#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// The keys of the screen in view, as the controls overlay (F1) lists them: one row per action,
// with its keyboard keys and gamepad buttons. The overlay lists the rows of the screen in view:
// of the active lists, the one of the highest `layer` (a panel over its screen), else the
// game's general controls.
class ScreenKeys : public bl::Component {
  public:
    struct Row {
        std::string action;
        std::string keyboard;
        std::string gamepad;
    };
    std::string title;
    std::vector<Row> rows;
    int layer = 0;  // 0 a screen, 1 a panel shown over it

    // The rows every front-end screen shares (move the focus, press, back), after `own`.
    static std::vector<Row> WithNavigation(std::vector<Row> own);
};

}  // namespace game
