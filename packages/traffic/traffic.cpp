#include "packages/traffic/traffic.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace bl::traffic {

Traffic& Traffic::of(Engine& engine) {
    if (Traffic* t = engine.system<Traffic>()) return *t;
    return engine.addSystem(std::make_unique<Traffic>());
}

void Traffic::add(TrafficCar& car) {
    if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) cars_.push_back(&car);
}

void Traffic::remove(TrafficCar& car) {
    std::erase(cars_, &car);
}

}  // namespace bl::traffic
