#pragma once

#include "engine/core/component.h"

namespace game {

// Scrolls a surface's main texture: its offset is (0, game clock x `scrollSpeed`), so the
// picture runs at the same pace however the frames fall (an advertising board's roll).
class Offset : public bl::Component {
  public:
    float scrollSpeed = 0.5f;  // texture lengths per second
    // Which of the object's renderers (its own first, then its children's in order) scrolls.
    int Material = 0;

    void start() override;
    void update() override;
};

}  // namespace game
