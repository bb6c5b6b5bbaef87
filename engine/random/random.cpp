/*
 * Steps a 64-bit state and scrambles it into 32-bit draws, from which the integer and float ranges
 * are scaled, one draw each.
 */
#include "engine/random/random.h"

namespace bl {

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
    // Reset last, so the two seeding steps are not counted as draws.
    draws_ = 0;
}

std::uint32_t Random::nextU32() {
    ++draws_;
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the difference can overflow an int. For range(1, 7) the span is 6, and a
    // draw of 0x80000000 gives 3, so 4.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's method without the rejection step; the bias is below 2^-32 for game ranges.
    std::uint64_t m = static_cast<std::uint64_t>(nextU32()) * span;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(m >> 32));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // 24 bits fit a float exactly, and dividing by the largest of them lets 1 come up.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>(0xFFFFFF);
}

}  // namespace bl
