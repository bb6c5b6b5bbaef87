#pragma once

#include "engine/core/component.h"

namespace game {

// Stops the car it rides on: when a body tagged "Enemy" (a dropped spike strip, a road block)
// enters the car's volume, the car's body is held still and its driving switched off.
class SpikeStrip : public bl::Component {
  public:
    void start() override;
    void onTriggerEnter(bl::Collider& other) override;

  private:
    void stop(const bl::GameObject& other);
};

}  // namespace game
