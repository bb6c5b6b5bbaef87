#include "app/render/particle_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"

namespace bl::app {

namespace {

// One layer of an effect.
struct Layer {
    float rate = 0;  // particles a second while emitting
    int burst = 0;   // particles at the start of each cycle
    float life = 1;  // seconds
    float speedMin = 1, speedMax = 1;
    float spread = 0;                  // 0 straight up, 1 every direction
    float gravity = 0;                 // metres per second squared, down; negative rises
    float drag = 0;                    // per second
    float sizeStart = 1, sizeEnd = 1;  // times the effect's size
    Color start = Color::white(), end = Color::white();
    float alphaStart = 1, alphaEnd = 0;
    bool additive = false;
    float softness = 0.1f;
    bool confetti = false;  // each particle its own bright colour
    float area = 0;         // half-width (metres) of the square particles start from
    // Held in the world across the square: the square moves with its object, the particles do
    // not (one leaving it on one side comes back on the other), so the camera passes them.
    bool anchored = false;
    // Drawn as a streak of how far it moves past the moving object in this many seconds, at
    // most `streakMax` metres (times the effect's size); 0 draws a round puff.
    float streak = 0;
    float streakMax = 0;
};

std::vector<Layer> layersOf(ParticleEffect e) {
    switch (e) {
        case ParticleEffect::Smoke:
            return {{.rate = 12,
                     .life = 3.0f,
                     .speedMin = 0.8f,
                     .speedMax = 1.4f,
                     .spread = 0.15f,
                     .gravity = -0.5f,
                     .drag = 0.6f,
                     .sizeStart = 0.6f,
                     .sizeEnd = 2.6f,
                     .start = {0.62f, 0.62f, 0.64f},
                     .end = {0.78f, 0.78f, 0.8f},
                     .alphaStart = 0.55f,
                     .softness = 0.05f}};
        case ParticleEffect::Fire:
            return {{.rate = 36,
                     .life = 0.8f,
                     .speedMin = 1.0f,
                     .speedMax = 2.0f,
                     .spread = 0.2f,
                     .gravity = -2.0f,
                     .drag = 1.5f,
                     .sizeStart = 0.8f,
                     .sizeEnd = 0.15f,
                     .start = {1, 0.85f, 0.4f},
                     .end = {0.9f, 0.25f, 0.05f},
                     .alphaStart = 0.9f,
                     .additive = true,
                     .softness = 0.15f},
                    {.rate = 6,
                     .life = 2.2f,
                     .speedMin = 0.8f,
                     .speedMax = 1.2f,
                     .spread = 0.15f,
                     .gravity = -0.6f,
                     .drag = 0.8f,
                     .sizeStart = 0.5f,
                     .sizeEnd = 1.8f,
                     .start = {0.3f, 0.28f, 0.27f},
                     .end = {0.55f, 0.55f, 0.56f},
                     .alphaStart = 0.4f,
                     .softness = 0.05f}};
        case ParticleEffect::Sparks:
            return {{.rate = 30,
                     .burst = 40,
                     .life = 0.7f,
                     .speedMin = 3,
                     .speedMax = 7,
                     .spread = 0.6f,
                     .gravity = 9.8f,
                     .drag = 0.5f,
                     .sizeStart = 0.09f,
                     .sizeEnd = 0.04f,
                     .start = {1, 0.95f, 0.6f},
                     .end = {1, 0.5f, 0.1f},
                     .alphaStart = 1,
                     .alphaEnd = 0.2f,
                     .additive = true,
                     .softness = 0.55f}};
        case ParticleEffect::Explosion:
            return {{.burst = 42,
                     .life = 1.1f,
                     .speedMin = 2,
                     .speedMax = 8,
                     .spread = 1,
                     .gravity = -1.5f,
                     .drag = 3,
                     .sizeStart = 1.2f,
                     .sizeEnd = 3,
                     .start = {1, 0.78f, 0.4f},
                     .end = {0.8f, 0.22f, 0.04f},
                     .alphaStart = 0.65f,
                     .additive = true,
                     .softness = 0.1f},
                    {.burst = 24,
                     .life = 2.0f,
                     .speedMin = 1,
                     .speedMax = 4,
                     .spread = 0.8f,
                     .gravity = -1,
                     .drag = 1.5f,
                     .sizeStart = 1.5f,
                     .sizeEnd = 4,
                     .start = {0.25f, 0.23f, 0.22f},
                     .end = {0.45f, 0.45f, 0.46f},
                     .alphaStart = 0.7f,
                     .softness = 0.05f}};
        case ParticleEffect::Splash:
            return {{.rate = 40,
                     .burst = 50,
                     .life = 0.9f,
                     .speedMin = 2.5f,
                     .speedMax = 5,
                     .spread = 0.35f,
                     .gravity = 9.8f,
                     .drag = 0.3f,
                     .sizeStart = 0.25f,
                     .sizeEnd = 0.1f,
                     .start = {0.85f, 0.93f, 1},
                     .end = {0.7f, 0.85f, 1},
                     .alphaStart = 0.85f,
                     .softness = 0.35f}};
        case ParticleEffect::Confetti:
            return {{.rate = 40,
                     .life = 3.0f,
                     .speedMin = 1,
                     .speedMax = 3,
                     .spread = 0.5f,
                     .gravity = 2,
                     .drag = 1.2f,
                     .sizeStart = 0.14f,
                     .sizeEnd = 0.14f,
                     .alphaStart = 1,
                     .alphaEnd = 1,
                     .softness = 0.85f,
                     .confetti = true}};
        case ParticleEffect::Rain:
            // Drops falling at 11 m/s from a 24 m square 9 m above the camera, streaks of a
            // twentieth of a second as the eye catches them: slanted by the wind, and toward a
            // camera that drives into them.
            return {{.rate = 1400,
                     .life = 1.1f,
                     .speedMin = -11,
                     .speedMax = -11,
                     .sizeStart = 0.02f,
                     .sizeEnd = 0.02f,
                     .start = {0.78f, 0.84f, 0.92f},
                     .end = {0.78f, 0.84f, 0.92f},
                     .alphaStart = 0.5f,
                     .alphaEnd = 0.5f,
                     .softness = 0.2f,
                     .area = 12,
                     .anchored = true,
                     .streak = 0.05f,
                     .streakMax = 1.6f}};
    }
    return {};
}

std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

float unit(std::uint32_t& state) {
    state = hash(state + 0x9e3779b9u);
    return static_cast<float>(state >> 8) / 16777216.0f;
}

// `v` brought into [lo, lo + span).
float wrap(float v, float lo, float span) {
    float t = std::fmod(v - lo, span);
    return lo + (t < 0 ? t + span : t);
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(mathf::clamp01(v) * 255));
}

Color confettiColor(float pick) {
    constexpr Color colors[] = {Color::hex(0xff4d4d), Color::hex(0xffd23f), Color::hex(0x3ddc84),
                                Color::hex(0x3d8bff), Color::hex(0xc86bfa), Color::hex(0xff8c3d)};
    return colors[static_cast<int>(pick * 5.999f)];
}

// Particle `index` of `layer`, born `age` seconds ago.
Particle particle(const Layer& layer, const ParticleSystem& system, Vector3 origin, float age,
                  std::uint32_t seed) {
    std::uint32_t s = seed;
    float speed = mathf::lerp(layer.speedMin, layer.speedMax, unit(s));
    // A direction in a cone about up: `spread` 1 reaches straight down.
    float cosTheta = 1 - layer.spread * 2 * unit(s);
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = unit(s) * 2 * mathf::pi;
    Vector3 dir{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    float travel = layer.drag > 0 ? (1 - std::exp(-layer.drag * age)) / layer.drag : age;
    float scale = system.size;
    Vector3 p = origin + dir * (speed * travel * scale) + system.wind * age;
    if (layer.area > 0) {
        float half = layer.area * scale;
        float x = (unit(s) * 2 - 1) * half, z = (unit(s) * 2 - 1) * half;
        if (layer.anchored) {
            p.x = wrap(p.x - origin.x + x, origin.x - half, 2 * half);
            p.z = wrap(p.z - origin.z + z, origin.z - half, 2 * half);
        } else {
            p.x += x;
            p.z += z;
        }
    }
    p.y -= 0.5f * layer.gravity * age * age * scale;
    if (layer.confetti) {
        p.x += std::sin(age * 3 + phi) * 0.3f * scale;
    }
    float t = mathf::clamp01(age / layer.life);
    Color c = layer.confetti ? confettiColor(unit(s))
                             : Color{mathf::lerp(layer.start.r, layer.end.r, t),
                                     mathf::lerp(layer.start.g, layer.end.g, t),
                                     mathf::lerp(layer.start.b, layer.end.b, t)};
    float alpha = mathf::lerp(layer.alphaStart, layer.alphaEnd, t);
    if (layer.confetti) alpha *= mathf::clamp01((1 - t) * 5);
    // Puffs swell in quickly, then fade.
    alpha *= mathf::clamp01(age * 8);
    Color tint = system.color;
    Particle out{};
    out.position = p;
    out.size = mathf::lerp(layer.sizeStart, layer.sizeEnd, t) * scale;
    out.color[0] = byte(c.r * tint.r);
    out.color[1] = byte(c.g * tint.g);
    out.color[2] = byte(c.b * tint.b);
    out.color[3] = byte(alpha * tint.a);
    out.softness = layer.softness;
    if (layer.streak > 0) {
        // Its own motion (the launch slowed by drag, gravity, the wind) less the object's.
        Vector3 moving = dir * (speed * scale * std::exp(-layer.drag * age)) +
                         Vector3{0, -layer.gravity * age * scale, 0} + system.wind -
                         system.velocity;
        Vector3 stretch = moving * layer.streak;
        float length = stretch.magnitude(), longest = layer.streakMax * scale;
        if (length > longest) stretch = stretch * (longest / length);
        out.stretch = stretch;
        out.position = p - stretch * 0.5f;
    }
    return out;
}

}  // namespace

void ParticleEffects::emit(const ParticleSystem& system, Vector3 origin, float density,
                           std::uint32_t seed, std::vector<Particle>& additive,
                           std::vector<Particle>& blended) {
    if (!system.isPlaying()) return;
    auto now = static_cast<float>(system.elapsed());
    float duration = std::max(0.05f, system.duration);
    density = mathf::clamp01(density);
    std::uint32_t layerSeed = seed;
    for (const Layer& layer : layersOf(system.effect)) {
        layerSeed = hash(layerSeed + 101);
        std::vector<Particle>& out = layer.additive ? additive : blended;
        // Bursts open every cycle of a looping effect, and the first of a single one.
        int bursts = static_cast<int>(std::lround(static_cast<float>(layer.burst) * density));
        if (bursts > 0) {
            int lastCycle = system.loop ? static_cast<int>(now / duration) : 0;
            for (int cycle = lastCycle; cycle >= 0; --cycle) {
                float age = now - static_cast<float>(cycle) * duration;
                if (age >= layer.life) break;
                for (int i = 0; i < bursts; ++i) {
                    auto id = static_cast<std::uint32_t>(cycle * 4096 + i);
                    out.push_back(particle(layer, system, origin, age, hash(layerSeed ^ id)));
                }
            }
        }
        float rate = layer.rate * density;
        if (rate <= 0) continue;
        // A single run stops emitting in time for its last particles to fade by its end.
        float last = system.loop ? now : std::min(now, duration - layer.life);
        float first = std::max(0.0f, now - layer.life);
        for (auto k = static_cast<long>(std::ceil(first * rate));
             static_cast<float>(k) / rate <= last; ++k) {
            float age = now - static_cast<float>(k) / rate;
            auto id = static_cast<std::uint32_t>(k) | 0x80000000u;
            out.push_back(particle(layer, system, origin, age, hash(layerSeed ^ id)));
        }
    }
}

}  // namespace bl::app
