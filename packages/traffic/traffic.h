#pragma once

#include <vector>

#include "engine/core/engine_system.h"

namespace bl {
class Engine;
}

namespace bl::traffic {

class TrafficCar;

// The traffic cars driving now, so each can see the others on the road.
class Traffic final : public EngineSystem {
  public:
    static Traffic& of(Engine& engine);
    const std::vector<TrafficCar*>& cars() const { return cars_; }
    void add(TrafficCar& car);
    void remove(TrafficCar& car);

  private:
    std::vector<TrafficCar*> cars_;
};

}  // namespace bl::traffic
