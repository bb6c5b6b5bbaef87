#include <gtest/gtest.h>

#include "app/render/particle_effects.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

using app::Particle;
using app::ParticleEffects;

class Effects : public ::testing::Test {
  protected:
    HeadlessGame game;
    ParticleSystem& system(ParticleEffect effect, bool loop, float duration) {
        auto& s = game.world().createObject("Fx").addComponent<ParticleSystem>();
        s.effect = effect;
        s.loop = loop;
        s.duration = duration;
        return s;
    }
    std::vector<Particle> all(const ParticleSystem& s, float density = 1, std::uint32_t seed = 1) {
        std::vector<Particle> a, b;
        ParticleEffects::emit(s, {0, 0, 0}, density, seed, a, b);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(Effects, SmokeRisesAndThickensOverTime) {
    ParticleSystem& smoke = system(ParticleEffect::Smoke, true, 2);
    EXPECT_LE(all(smoke).size(), 1u);
    game.runFor(4);
    std::vector<Particle> p = all(smoke);
    EXPECT_GT(p.size(), 25u);
    float highest = 0;
    for (const Particle& q : p)
        highest = std::max(highest, q.position.y);
    EXPECT_GT(highest, 2) << "smoke rises";
}

TEST_F(Effects, AStoppedSystemDrawsNothing) {
    ParticleSystem& fire = system(ParticleEffect::Fire, true, 2);
    game.runFor(1);
    EXPECT_FALSE(all(fire).empty());
    fire.stop();
    EXPECT_TRUE(all(fire).empty());
}

TEST_F(Effects, AnExplosionHasFadedByTheEndOfItsRun) {
    ParticleSystem& boom = system(ParticleEffect::Explosion, false, 2.2f);
    game.step();
    EXPECT_GT(all(boom).size(), 40u) << "a burst at the start";
    game.runFor(2.15);
    for (const Particle& p : all(boom))
        EXPECT_LT(p.color[3], 40) << "still bright just before it ends";
    game.runFor(0.2);
    EXPECT_TRUE(all(boom).empty());
}

TEST_F(Effects, LowerDensityDrawsFewer) {
    ParticleSystem& sparks = system(ParticleEffect::Sparks, true, 2);
    game.runFor(1.5);
    std::size_t full = all(sparks, 1).size(), half = all(sparks, 0.5f).size();
    EXPECT_LT(half, full * 0.65);
    EXPECT_GT(half, full * 0.35);
}

TEST_F(Effects, TheSameMomentDrawsTheSameParticles) {
    ParticleSystem& splash = system(ParticleEffect::Splash, true, 1);
    game.runFor(0.5);
    std::vector<Particle> a = all(splash), b = all(splash);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(all(splash, 1, 2).front().position, a.front().position) << "seeds differ";
}

}  // namespace
}  // namespace bl::test
