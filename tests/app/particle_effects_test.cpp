/*
 * Checks the particles that ParticleEffects::emit works out from a system's state, its place in
 * time, a density and a seed. A test adds a system to a headless game, runs the clock, then
 * collects the particles and looks at their number, position, colour and stretch. The puff effects
 * come first. Rain follows with tests of its own, because its drops are streaks that depend on how
 * the camera moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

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
    // Each call makes a new object, so systems in one test do not share a clock or settings.
    ParticleSystem& system(ParticleEffect effect, bool loop, float duration) {
        auto& s = game.world().createObject("Fx").addComponent<ParticleSystem>();
        s.effect = effect;
        s.loop = loop;
        s.duration = duration;
        return s;
    }
    // emit sorts its particles into two lists; the tests do not care which one a particle is in,
    // so they are joined.
    std::vector<Particle> all(const ParticleSystem& s, float density = 1, std::uint32_t seed = 1,
                              Vector3 origin = {0, 0, 0}) {
        std::vector<Particle> a, b;
        ParticleEffects::emit(s, origin, density, seed, a, b);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(Effects, SmokeRisesAndThickensOverTime) {
    ParticleSystem& smoke = system(ParticleEffect::Smoke, true, 2);
    // Nothing has had time to build up yet, so at most one puff is allowed before the clock runs.
    EXPECT_LE(all(smoke).size(), 1u);
    // Four seconds is twice the duration, so the loop has to carry on past its first run.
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
    // No time passes after stop, so particles already in the air must vanish at once too.
    EXPECT_TRUE(all(fire).empty());
}

TEST_F(Effects, AnExplosionHasFadedByTheEndOfItsRun) {
    ParticleSystem& boom = system(ParticleEffect::Explosion, false, 2.2f);
    game.step();
    EXPECT_GT(all(boom).size(), 40u) << "a burst at the start";
    // With the first step of 1/60 s this reaches about 2.17 s, just short of the 2.2 s duration.
    // The next 0.2 s goes past it.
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
    // Half the density need not give exactly half the particles, so anything from 35 to 65 percent
    // of the full number passes.
    EXPECT_LT(half, full * 0.65);
    EXPECT_GT(half, full * 0.35);
}

TEST_F(Effects, TheSameMomentDrawsTheSameParticles) {
    ParticleSystem& splash = system(ParticleEffect::Splash, true, 1);
    game.runFor(0.5);
    // Two calls with no step between them must agree exactly, in number, order and position:
    // emitting leaves nothing behind that changes the next result.
    std::vector<Particle> a = all(splash), b = all(splash);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(all(splash, 1, 2).front().position, a.front().position) << "seeds differ";
}

TEST_F(Effects, PuffsAreRound) {
    for (ParticleEffect e :
         {ParticleEffect::Smoke, ParticleEffect::Fire, ParticleEffect::Sparks,
          ParticleEffect::Explosion, ParticleEffect::Splash, ParticleEffect::Confetti}) {
        ParticleSystem& s = system(e, true, 2);
        // The speed and wind are there to tempt a streak; they would stretch raindrops, but these
        // effects must stay unstretched.
        s.velocity = {0, 0, 30};
        s.wind = {3, 0, 0};
        game.runFor(0.5);
        for (const Particle& p : all(s))
            ASSERT_EQ(p.stretch, Vector3{}) << static_cast<int>(e);
    }
}

// Rain seen from a camera moving at `velocity` in a wind.
struct Shower {
    const char* name;
    Vector3 wind, velocity;
    Vector3 streak;  // the expected streak, tail to head (metres)
};

// GoogleTest finds this by its name and the argument's type, and prints the case's name instead of
// its raw bytes.
void PrintTo(const Shower& c, std::ostream* os) {
    *os << c.name;
}

// Effects is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class Rain : public Effects, public ::testing::WithParamInterface<Shower> {};

TEST_P(Rain, DropsAreStreaksOfTheirMotionPastTheCamera) {
    const Shower& c = GetParam();
    ParticleSystem& rain = system(ParticleEffect::Rain, true, 10);
    rain.wind = c.wind;
    rain.velocity = c.velocity;
    game.runFor(2);
    // An origin away from zero shows that the rain follows the camera instead of staying at the
    // world's centre.
    const Vector3 origin{40, 9, -25};
    std::vector<Particle> drops = all(rain, 1, 1, origin);
    ASSERT_GT(drops.size(), 1000u);
    for (const Particle& p : drops) {
        ASSERT_LT(Vector3::distance(p.stretch, c.streak), 0.01f)
            << p.stretch.x << " " << p.stretch.y << " " << p.stretch.z;
        // The drop's head stays inside the square over the camera.
        const Vector3 head = p.position + p.stretch * 0.5f;
        // The square is 24 m wide, with the near edge included and the far one not, so a wrapped
        // drop has exactly one place.
        ASSERT_GE(head.x, origin.x - 12);
        ASSERT_LT(head.x, origin.x + 12);
        ASSERT_GE(head.z, origin.z - 12);
        ASSERT_LT(head.z, origin.z + 12);
        ASSERT_LE(head.y, origin.y + 0.01f);
        ASSERT_GT(head.y, origin.y - 12.2f);
        ASSERT_LT(p.size, 0.05f) << "a thin line";
    }
}

// The streak is (wind + fall - camera velocity) * 0.05 s, with a fall of 11 m/s. Driving at -12
// into a wind of 2.2 gives x = 14.2 * 0.05 = 0.71. At 60 m/s it would be (-3, -0.55), 3.05 m long,
// so both parts are scaled by 1.6 / 3.05 to (-1.574, -0.289).
INSTANTIATE_TEST_SUITE_P(
    Effects, Rain,
    ::testing::Values(
        // 11 m/s for a twentieth of a second.
        Shower{"StillAirAndCamera", {}, {}, {0, -0.55f, 0}},
        Shower{"TheWindSlantsThem", {2.2f, 0, 1.1f}, {}, {0.11f, -0.55f, 0.055f}},
        // Driving into the rain it comes at the camera.
        Shower{"DrivingNorth", {}, {0, 0, 20}, {0, -0.55f, -1}},
        Shower{"DrivingIntoTheWind", {2.2f, 0, 0}, {-12, 0, 0}, {0.71f, -0.55f, 0}},
        // A helicopter's speed makes no streak longer than 1.6 m.
        Shower{"FlyingFast", {}, {60, 0, 0}, {-1.574f, -0.289f, 0}},
        // Falling with the rain there is nothing to streak: the drops are dots.
        Shower{"FallingWithIt", {}, {0, -11, 0}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<Shower>& i) { return std::string(i.param.name); });

TEST_F(Effects, TheCameraPassesTheDrops) {
    ParticleSystem& rain = system(ParticleEffect::Rain, true, 10);
    rain.wind = {2.2f, 0, 1.1f};
    game.runFor(2);
    // The same moment seen from the camera and from 5 m further east: every drop's head over
    // both squares is where it was in the world, the rest came round to the other side.
    const Vector3 here{0, 9, 0}, there{5, 9, 0};
    std::vector<Particle> a = all(rain, 1, 1, here), b = all(rain, 1, 1, there);
    // The seed and the moment are the same, so index i is the same drop in both lists and they can
    // be compared pair by pair.
    ASSERT_EQ(a.size(), b.size());
    int kept = 0, wrapped = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A particle's position is the middle of its streak, so half the stretch leads to the
        // head.
        const Vector3 was = a[i].position + a[i].stretch * 0.5f;
        const Vector3 is = b[i].position + b[i].stretch * 0.5f;
        ASSERT_EQ(was.y, is.y);
        ASSERT_NEAR(was.z, is.z, 1e-4f);
        // The squares span x from -12 to 12 and from -7 to 17. A head at -3 is in both and stays
        // put; one at -10 is only in the first and comes back 24 m further east, at 14.
        if (was.x >= there.x - 12) {
            ASSERT_NEAR(was.x, is.x, 1e-4f);
            ++kept;
        } else {
            ASSERT_NEAR(was.x + 24, is.x, 1e-4f);
            ++wrapped;
        }
    }
    // 5 m of the 24 m square came round.
    EXPECT_NEAR(static_cast<float>(wrapped) / static_cast<float>(a.size()), 5.0f / 24, 0.04f);
    EXPECT_GT(kept, wrapped);
}

}  // namespace
}  // namespace bl::test
