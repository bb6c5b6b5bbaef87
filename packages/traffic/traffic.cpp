#include "packages/traffic/traffic.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "packages/traffic/traffic_car.h"

namespace bl::traffic {

Traffic& Traffic::of(Engine& engine) {
    if (Traffic* t = engine.system<Traffic>()) return *t;
    return engine.addSystem(std::make_unique<Traffic>());
}

void Traffic::add(TrafficCar& car) {
    if (std::find(cars_.begin(), cars_.end(), &car) == cars_.end()) cars_.push_back(&car);
    positionsStep_ = -1;
}

void Traffic::remove(TrafficCar& car) {
    std::erase(cars_, &car);
    positionsStep_ = -1;
}

const std::vector<Vector3>& Traffic::positions(std::int64_t step) {
    if (step != positionsStep_) {
        positionsStep_ = step;
        positions_.clear();
        for (const TrafficCar* c : cars_)
            positions_.push_back(c->transform().position());
    }
    return positions_;
}

}  // namespace bl::traffic
