#pragma once

#include "engine/core/component.h"

namespace game {

// A roadside pick-up: the player's car driving through it opens the pick-up popup of each kind
// it is (fuel, cash, nitro; more than one may be set), logs each kind's event and is gone.
// It is taken once, whichever of the car's colliders touches it first.
class Collectables : public bl::Component {
  public:
    bool fuel = false;
    bool coin = false;
    bool Nos = false;

    bool taken() const { return taken_; }
    void onTriggerEnter(bl::Collider& other) override;

  private:
    bool taken_ = false;
};

}  // namespace game
