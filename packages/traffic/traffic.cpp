/*
 * Keeps the registry of cars and walkers, plus a grid index of where the cars stand. The first
 * positions or near call for a step builds the snapshot and later calls for that step reuse it.
 * Adding or removing a car resets positionsStep_ to force a rebuild, since the snapshot refers to
 * cars by their index in cars_.
 */
#include "packages/traffic/traffic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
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

void Traffic::addWalker(GameObject& walker) {
    std::erase_if(walkers_, [](const Ref<GameObject>& w) { return !w; });
    for (const Ref<GameObject>& w : walkers_) {
        if (w.get() == &walker) return;
    }
    walkers_.emplace_back(&walker);
}

void Traffic::removeWalker(const GameObject& walker) {
    std::erase_if(walkers_, [&](const Ref<GameObject>& w) { return !w || w.get() == &walker; });
}

namespace {

// Column in the high 32 bits, row in the low, so sorted keys run column by column. The 2^20 offset
// keeps negative cells in order: row -1 becomes 1048575, just before row 0 at 1048576.
std::uint64_t cellKey(std::int64_t x, std::int64_t z) {
    return (static_cast<std::uint64_t>(x + (1 << 20)) << 32) |
           static_cast<std::uint64_t>(z + (1 << 20));
}

// Floor, not a bare cast: -5 belongs to cell -1, while truncation would put it in cell 0 together
// with 5.
std::int64_t cellIndex(float v) {
    return static_cast<std::int64_t>(std::floor(v / Traffic::kNear));
}

}  // namespace

void Traffic::snapshot(std::int64_t step) {
    if (step == positionsStep_) return;
    positionsStep_ = step;
    positions_.clear();
    auto& keyed = keyed_;
    keyed.clear();
    for (std::uint32_t i = 0; i < cars_.size(); ++i) {
        const Vector3 p = cars_[i]->transform().position();
        positions_.push_back(p);
        keyed.emplace_back(cellKey(cellIndex(p.x), cellIndex(p.z)), i);
    }
    // Sorting groups the cars by cell; the keys then go into their own array, parallel to byCell_,
    // for near to binary search.
    std::sort(keyed.begin(), keyed.end());
    cellOf_.clear();
    byCell_.clear();
    for (const auto& [key, i] : keyed) {
        cellOf_.push_back(key);
        byCell_.push_back(i);
    }
}

const std::vector<Vector3>& Traffic::positions(std::int64_t step) {
    snapshot(step);
    return positions_;
}

void Traffic::near(std::int64_t step, Vector3 p, std::vector<std::uint32_t>& out) {
    snapshot(step);
    out.clear();
    const std::int64_t cx = cellIndex(p.x), cz = cellIndex(p.z);
    // For each column of cells the three rows are neighbours in the sorted keys.
    for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
        // Three rows by three columns cover everything within kNear of p on the ground, and can
        // include cars almost 80 metres away along an axis. A car asking from its own position
        // finds itself too.
        const auto from = std::lower_bound(cellOf_.begin(), cellOf_.end(), cellKey(x, cz - 1));
        const auto to = std::upper_bound(from, cellOf_.end(), cellKey(x, cz + 1));
        for (auto it = from; it != to; ++it)
            out.push_back(byCell_[static_cast<std::size_t>(it - cellOf_.begin())]);
    }
}

}  // namespace bl::traffic
