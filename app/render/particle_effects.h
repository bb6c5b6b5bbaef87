#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace bl {
class ParticleSystem;
}

namespace bl::app {

// One particle as the particle shader takes it.
struct Particle {
    Vector3 position;       // the middle of it
    float size;             // metres across
    std::uint8_t color[4];  // sRGB and opacity
    float softness;         // 0 a soft puff, near 1 a hard dot
    // A streak's length and direction (metres, tail to head) as the camera sees it move in a
    // moment; zero draws a round puff facing the camera.
    Vector3 stretch;
};
static_assert(sizeof(Particle) == 36, "particles are uploaded as they are");

// The particles of an effect at a moment, worked out from the time since it started playing:
// nothing is simulated, so a paused game holds its smoke still and a replay draws the same.
class ParticleEffects {
  public:
    // Adds the living particles of `system` (at world position `origin`) to the lists;
    // `density` 0..1 thins them out on low graphics settings.
    static void emit(const ParticleSystem& system, Vector3 origin, float density,
                     std::uint32_t seed, std::vector<Particle>& additive,
                     std::vector<Particle>& blended);
};

}  // namespace bl::app
