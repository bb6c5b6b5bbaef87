#pragma once

#include "engine/core/component.h"

namespace game {

// A peg on the rim: the pointer hitting it plays the tick.
class DotForSound : public bl::Component {
  public:
    bl::Ref<bl::GameObject> pointSprite;
    void Hit();
    void start() override;
};

}  // namespace game
