#pragma once

#include <cstdint>
#include <string>

namespace bl {
class Engine;
}

namespace bl::app {

// A fingerprint of what the game is: the active scene and time scale, every saved value (keys
// sorted, with their types), and every object's active flags, world pose, components' enabled
// flags and widget values (texts, fills, slider, toggle, drop-down and input values). Poses and
// decimals are rounded (positions to 0.001 units, rotations and fills to 0.0001) so only a real
// change moves the hash. Recording and replay print it every kInterval frames and at the end.
class StateHash {
  public:
    static constexpr std::int64_t kInterval = 600;

    static std::uint64_t of(Engine& engine);
    // 16 lower-case hex digits.
    static std::string hex(std::uint64_t hash);
    // "state hash at frame N: <hex>"
    static std::string line(std::int64_t frame, std::uint64_t hash);
};

}  // namespace bl::app
