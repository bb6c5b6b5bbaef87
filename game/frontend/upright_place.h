#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace game {

// On a fixed-size widget: a second place for it on a screen held upright (taller than wide),
// where its wide-screen place would cover what the screen shows (the garage's stats panel
// over the back of the vehicle on show). It keeps its size; on a wide screen it stands where
// it was built.
class UprightPlace : public bl::Component {
  public:
    bl::Vector2 anchor{0, 1};  // anchor and pivot, as a widget is placed
    bl::Vector2 position;      // canvas units from the anchor

    void start() override;
    void lateUpdate() override;

  private:
    bl::Vector2 builtAnchor_, builtPivot_, builtPosition_;
    bool started_ = false;
};

}  // namespace game
