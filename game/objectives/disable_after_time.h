#pragma once

#include "engine/core/component.h"

namespace game {

// Deactivates its object `time` seconds (game time) after each time it is enabled. The first
// time waits for its start, so a `time` set right after creation counts.
class DisableAfterTime : public bl::Component {
  public:
    float time = 1;
    void start() override;
    void onEnable() override;

  private:
    void schedule();
    bool started_ = false;
};

}  // namespace game
