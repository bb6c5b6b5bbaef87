#pragma once

#include "engine/core/component.h"

namespace game {

// Destroys its object in the first frame after start + `m_DestroytTime` seconds, never on the
// start frame itself.
class DestroyObject : public bl::Component {
  public:
    float m_DestroytTime = 1;
    void start() override;
    void update() override;

  private:
    double startedAt_ = 0;
    bool done_ = false;
};

}  // namespace game
