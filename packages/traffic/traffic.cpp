#include "packages/traffic/traffic.h"

#include <algorithm>
#include <cmath>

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

namespace {

std::uint64_t cellKey(std::int64_t x, std::int64_t z) {
    return (static_cast<std::uint64_t>(x + (1 << 20)) << 32) |
           static_cast<std::uint64_t>(z + (1 << 20));
}

std::int64_t cellIndex(float v) {
    return static_cast<std::int64_t>(std::floor(v / Traffic::kNear));
}

}  // namespace

void Traffic::snapshot(std::int64_t step) {
    if (step == positionsStep_) return;
    positionsStep_ = step;
    positions_.clear();
    for (const TrafficCar* c : cars_)
        positions_.push_back(c->transform().position());
    byCell_.resize(positions_.size());
    for (std::uint32_t i = 0; i < byCell_.size(); ++i)
        byCell_[i] = i;
    auto key = [&](std::uint32_t i) {
        return cellKey(cellIndex(positions_[i].x), cellIndex(positions_[i].z));
    };
    std::sort(byCell_.begin(), byCell_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a < b;
    });
    cellOf_.clear();
    for (std::uint32_t i : byCell_)
        cellOf_.push_back(key(i));
}

const std::vector<Vector3>& Traffic::positions(std::int64_t step) {
    snapshot(step);
    return positions_;
}

void Traffic::near(std::int64_t step, Vector3 p, std::vector<std::uint32_t>& out) {
    snapshot(step);
    out.clear();
    const std::int64_t cx = cellIndex(p.x), cz = cellIndex(p.z);
    for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
        for (std::int64_t z = cz - 1; z <= cz + 1; ++z) {
            const auto range = std::equal_range(cellOf_.begin(), cellOf_.end(), cellKey(x, z));
            for (auto it = range.first; it != range.second; ++it)
                out.push_back(byCell_[static_cast<std::size_t>(it - cellOf_.begin())]);
        }
    }
}

}  // namespace bl::traffic
