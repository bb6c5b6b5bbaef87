#pragma once

#include <cstdint>

namespace bl {
class Engine;
class World;
}  // namespace bl

namespace content {

struct CityScenarioOptions {
    int trafficCars = 40;
    int aiCars = 10;
    bool playerCar = true;  // a police car driven by a fixed input script
    bool renderers = false;
};

// The city with its traffic, computer drivers circling blocks and the player's car on a fixed
// input script: the scenario the determinism test replays and the physics benchmark steps.
void setUpCityScenario(bl::Engine& engine, const CityScenarioOptions& options = {});

// Steps `frames` frames of 0.02 s, one physics step each.
void runCityScenario(bl::Engine& engine, int frames);

// A hash of the pose of every body in the world, in creation order: equal hashes, equal runs.
std::uint64_t bodyPoseHash(const bl::World& world);

}  // namespace content
