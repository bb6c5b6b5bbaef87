#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace bl {
class Engine;
class GameObject;
}  // namespace bl

namespace bl::traffic {

class TrafficCar;

// The traffic cars driving now, so each can see the others on the road.
class Traffic final : public EngineSystem {
  public:
    static Traffic& of(Engine& engine);
    const std::vector<TrafficCar*>& cars() const { return cars_; }
    void add(TrafficCar& car);
    void remove(TrafficCar& car);
    // Where every car in cars() stood at the start of physics step `step` (same order), taken
    // once per step however many cars ask.
    const std::vector<Vector3>& positions(std::int64_t step);
    // The indices (into cars()) of the cars within about `kNear` metres of `p` at step `step`,
    // and perhaps a few more.
    void near(std::int64_t step, Vector3 p, std::vector<std::uint32_t>& out);
    static constexpr float kNear = 40;

    // People out on the carriageway (crossing it): the cars hold back for one in their lane
    // ahead as for a car. Gone objects are skipped.
    void addWalker(GameObject& walker);
    void removeWalker(const GameObject& walker);
    const std::vector<Ref<GameObject>>& walkers() const { return walkers_; }

  private:
    void snapshot(std::int64_t step);
    std::vector<TrafficCar*> cars_;
    std::vector<Vector3> positions_;
    // Cars sorted by the grid cell (kNear metres square) they stand in.
    std::vector<std::uint64_t> cellOf_;
    std::vector<std::uint32_t> byCell_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed_;  // scratch, kept between steps
    std::int64_t positionsStep_ = -1;
    std::vector<Ref<GameObject>> walkers_;
};

}  // namespace bl::traffic
