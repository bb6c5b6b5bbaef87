#pragma once

#include "engine/core/component.h"

namespace bl::carphysics {

// A car's fuel. While the engine runs, each frame the tank loses
// revolutions x consumption x 0.05 x frame time / 1000; at 0 it stays 0 and the engine stops.
class FuelTank : public Component {
  public:
    float capacity = 60;  // what the tank holds now; starts full
    float consumption = 20;

    // The capacity it held when the car started.
    float initialCapacity() const { return initialCapacity_; }
    // capacity / initial capacity, clamped to 0..1 (a refill above the initial reads full).
    float fillFraction() const;

    void start() override;
    void update() override;

  private:
    float initialCapacity_ = 60;
};

}  // namespace bl::carphysics
