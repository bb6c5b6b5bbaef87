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
    float rate;  // particles a second while emitting
    int burst;   // particles at the start of each cycle
    float life;  // seconds
    float speedMin, speedMax;
    float spread;              // 0 straight up, 1 every direction
    float gravity;             // metres per second squared, down; negative rises
    float drag;                // per second
    float sizeStart, sizeEnd;  // times the effect's size
    Color start, end;
    float alphaStart, alphaEnd;
    bool additive;
    float softness;
    bool confetti;  // each particle its own bright colour
};

std::vector<Layer> layersOf(ParticleEffect e) {
    switch (e) {
        case ParticleEffect::Smoke:
            return {{12,
                     0,
                     3.0f,
                     0.8f,
                     1.4f,
                     0.15f,
                     -0.5f,
                     0.6f,
                     0.6f,
                     2.6f,
                     {0.62f, 0.62f, 0.64f},
                     {0.78f, 0.78f, 0.8f},
                     0.55f,
                     0,
                     false,
                     0.05f,
                     false}};
        case ParticleEffect::Fire:
            return {{36,
                     0,
                     0.8f,
                     1.0f,
                     2.0f,
                     0.2f,
                     -2.0f,
                     1.5f,
                     0.8f,
                     0.15f,
                     {1, 0.85f, 0.4f},
                     {0.9f, 0.25f, 0.05f},
                     0.9f,
                     0,
                     true,
                     0.15f,
                     false},
                    {6,
                     0,
                     2.2f,
                     0.8f,
                     1.2f,
                     0.15f,
                     -0.6f,
                     0.8f,
                     0.5f,
                     1.8f,
                     {0.3f, 0.28f, 0.27f},
                     {0.55f, 0.55f, 0.56f},
                     0.4f,
                     0,
                     false,
                     0.05f,
                     false}};
        case ParticleEffect::Sparks:
            return {{30,
                     40,
                     0.7f,
                     3.0f,
                     7.0f,
                     0.6f,
                     9.8f,
                     0.5f,
                     0.09f,
                     0.04f,
                     {1, 0.95f, 0.6f},
                     {1, 0.5f, 0.1f},
                     1,
                     0.2f,
                     true,
                     0.55f,
                     false}};
        case ParticleEffect::Explosion:
            return {{0,
                     42,
                     1.1f,
                     2.0f,
                     8.0f,
                     1.0f,
                     -1.5f,
                     3.0f,
                     1.2f,
                     3.0f,
                     {1, 0.95f, 0.7f},
                     {0.9f, 0.3f, 0.05f},
                     1,
                     0,
                     true,
                     0.1f,
                     false},
                    {0,
                     24,
                     2.0f,
                     1.0f,
                     4.0f,
                     0.8f,
                     -1.0f,
                     1.5f,
                     1.5f,
                     4.0f,
                     {0.25f, 0.23f, 0.22f},
                     {0.45f, 0.45f, 0.46f},
                     0.7f,
                     0,
                     false,
                     0.05f,
                     false}};
        case ParticleEffect::Splash:
            return {{40,
                     50,
                     0.9f,
                     2.5f,
                     5.0f,
                     0.35f,
                     9.8f,
                     0.3f,
                     0.25f,
                     0.1f,
                     {0.85f, 0.93f, 1},
                     {0.7f, 0.85f, 1},
                     0.85f,
                     0,
                     false,
                     0.35f,
                     false}};
        case ParticleEffect::Confetti:
            return {{40,
                     0,
                     3.0f,
                     1.0f,
                     3.0f,
                     0.5f,
                     2.0f,
                     1.2f,
                     0.14f,
                     0.14f,
                     {1, 1, 1},
                     {1, 1, 1},
                     1,
                     1,
                     false,
                     0.85f,
                     true}};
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
    Vector3 p = origin + dir * (speed * travel * scale);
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
