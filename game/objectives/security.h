#pragma once

#include "engine/core/component.h"

namespace bl {
class Animator;
}

namespace game {

// A barrier gate: it opens (the animator's "security" on) while the player's car or motorbike
// is in its volume, and closes when it leaves.
class Security : public bl::Component {
  public:
    bl::Ref<bl::Animator> gate;

    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;
};

}  // namespace game
