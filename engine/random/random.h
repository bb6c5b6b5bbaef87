#pragma once

#include <cstdint>

namespace bl {

// The game's random numbers: a PCG32 generator, so a seed gives the same draws on every
// machine and standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint32_t nextU32();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    float range(float min, float max);
    // Uniform in [0, 1].
    float value();

    // How many numbers have been drawn since the seed was set.
    std::uint64_t draws() const { return draws_; }

  private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
    std::uint64_t seed_ = 0;
    std::uint64_t draws_ = 0;
};

}  // namespace bl
