/*
 * Checks the city's clock from the pure calculation up to the running scene. The first tests ask
 * lookAt() for the sky, light and lamps at given minutes, with and without rain. The next build
 * the whole scene from saved values and compare its sun, sky, fog, rain and lamps with what
 * lookAt() gives for the clock's current time. The last need just a camera, the cycle and a
 * particle system, and check how rain follows a moving camera. One second of game time is one
 * minute on the clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"
#include "game/gameplay/day_night_cycle.h"
#include "game/state/keys.h"
#include "tests/game/gameplay/gameplay_fixture.h"
#include "tests/support/headless_game.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using game::DayNightCycle;

// Allows each channel to be off by less than 0.01, between two and three steps of a 0 to 255
// colour; alpha is not compared.
bool near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f &&
           std::abs(a.b - b.b) < 0.01f;
}

// Intensity and elevation are given as ranges, since they change gradually with the minute, while
// the flags must match exactly.
struct Hour {
    const char* name;
    // Counted from midnight, and may pass 1440: 2160 is noon of the next day and must look like
    // 720.
    float minutes;
    Color sky;
    // True where the light is the moon's. In the table the moon stands near 40 degrees throughout,
    // while the sun goes from about 4 to 62.
    bool moon;
    float minIntensity, maxIntensity;
    float minElevation, maxElevation;
    bool lampsLit;
};

// GoogleTest finds this by its name and the argument's type, and prints the case name in failures
// instead of the raw bytes.
void PrintTo(const Hour& c, std::ostream* os) {
    *os << c.name;
}

class TimesOfDay : public ::testing::TestWithParam<Hour> {};

// lookAt() takes the minute and the rain flag and needs no scene, so the curve is tested here by
// itself.
TEST_P(TimesOfDay, TheSunAndTheSkyFollowTheClock) {
    const Hour& c = GetParam();
    const DayNightCycle::Look look = DayNightCycle::lookAt(c.minutes, false);
    EXPECT_TRUE(near(look.sky, c.sky)) << look.sky.r << " " << look.sky.g << " " << look.sky.b;
    EXPECT_EQ(look.moon, c.moon);
    EXPECT_GE(look.intensity, c.minIntensity);
    EXPECT_LE(look.intensity, c.maxIntensity);
    EXPECT_GE(look.elevation, c.minElevation);
    EXPECT_LE(look.elevation, c.maxElevation);
    EXPECT_EQ(look.lampsLit, c.lampsLit);
}

// One minute before sunrise the intensity has to be nearly zero: the light is about to pass from
// the moon to the sun, which stands at a different height.
INSTANTIATE_TEST_SUITE_P(
    DayNightCycle, TimesOfDay,
    ::testing::Values(
        Hour{"Midnight", 0, Color::hex(0x0a1022), true, 0.21f, 0.23f, 39, 41, true},
        Hour{"FourInTheMorning", 4 * 60, Color::hex(0x0a1022), true, 0.2f, 0.23f, 39, 41, true},
        Hour{"JustBeforeSunrise", 6 * 60 - 1, Color::hex(0xa16e55), true, 0, 0.02f, 39, 41, true},
        Hour{"Dawn", 6 * 60 + 30, Color::hex(0xf0a070), false, 0.5f, 1.1f, 7, 9, false},
        Hour{"Morning", 8 * 60, Color::hex(0x8fc5ee), false, 1.09f, 1.11f, 30, 32, false},
        Hour{"Noon", 12 * 60, Color::hex(0x8fc5ee), false, 1.09f, 1.11f, 61.9f, 62, false},
        Hour{"Dusk", 18 * 60 + 45, Color::hex(0xe07a50), true, 0.05f, 0.22f, 39, 41, true},
        Hour{"Night", 21 * 60, Color::hex(0x0a1022), true, 0.21f, 0.23f, 39, 41, true},
        Hour{"NextDayWraps", 24 * 60 + 12 * 60, Color::hex(0x8fc5ee), false, 1.09f, 1.11f, 61.9f,
             62, false},
        // The lamps come on with the sun a few degrees up, before it sets.
        Hour{"LateAfternoon", 17 * 60, Color::hex(0x8fc5ee), false, 1.09f, 1.11f, 15, 17, false},
        Hour{"SunLowBeforeSunset", 17 * 60 + 45, Color::hex(0xb2a5aa), false, 0.35f, 0.45f, 4, 4.1f,
             true}),
    [](const ::testing::TestParamInfo<Hour>& i) { return std::string(i.param.name); });

// Compares the same noon dry and wet. Dry light of about 1.1 should fall to about 0.495, and a
// smaller gap between red and blue means a greyer sky.
TEST(DayNightCycle, RainGreysTheSkyAndDimsTheSun) {
    const DayNightCycle::Look dry = DayNightCycle::lookAt(12 * 60, false);
    const DayNightCycle::Look wet = DayNightCycle::lookAt(12 * 60, true);
    EXPECT_NEAR(wet.intensity, dry.intensity * 0.45f, 1e-4f);
    EXPECT_LT(wet.sky.b, dry.sky.b);
    EXPECT_LT(std::abs(wet.sky.r - wet.sky.b), std::abs(dry.sky.r - dry.sky.b)) << "greyer";
}

// Far from the real values in the table, because a negative one such as -30 is itself a case that
// gets saved.
constexpr int kNothing = -1000000;

struct Start {
    const char* name;
    int saved;  // kNothing: nothing saved
    int rain;
    // The minute the clock should start from: the saved one if it lies within the day, otherwise
    // 720.
    float clock;
    bool raining;
    bool lit;       // the lamps' pools of light shown at the start
    bool litLater;  // and after ten seconds
};

void PrintTo(const Start& c, std::ostream* os) {
    *os << c.name;
}

class CityClock : public ::testing::TestWithParam<Start> {};

// Expected colours and light come from lookAt() at the clock's own time, so this tests that the
// scene is wired to the clock, not the curve itself.
TEST_P(CityClock, StartsAtTheSavedTimeAndRunsAMinuteASecond) {
    const Start& c = GetParam();
    HeadlessGame game;
    GameplayScene scene(game);
    // Values are stored before the scene is built, because the clock takes them up when it starts.
    // For kNothing the key is left unset.
    if (c.saved != kNothing) scene.store().setInt(Keys::TimeOfDay, c.saved);
    scene.store().setInt(Keys::Rain, c.rain);
    scene.build();
    auto* cycle = scene.object("DayNight").getComponent<DayNightCycle>();
    ASSERT_NE(cycle, nullptr);
    // Three frames at 60 a second are 0.05 seconds, or 0.05 minutes on the clock, so a start at
    // 720 reads 720.05.
    EXPECT_NEAR(cycle->timeOfDay, c.clock + 3.0f / 60, 0.01f) << "three frames in";
    auto* sky = scene.object("Lighting").getComponent<SceneLighting>();
    const DayNightCycle::Look look =
        DayNightCycle::lookAt(static_cast<float>(cycle->timeOfDay), c.raining);
    EXPECT_TRUE(near(sky->sky, look.sky));
    EXPECT_TRUE(near(sky->fogColor, look.fog));
    EXPECT_NEAR(scene.object("Sun").getComponent<Light>()->intensity, look.intensity, 1e-4f);
    // Turning the forward axis by the elevation and heading gives the direction in which the light
    // should point.
    const Vector3 sunward = Quaternion::euler(look.elevation, look.heading, 0) * Vector3{0, 0, 1};
    EXPECT_LT(Vector3::distance(scene.object("Sun").transform().forward(), sunward), 1e-3f)
        << "the sun shines from where the clock puts it";
    EXPECT_EQ(scene.active("DayNight/Rain"), c.raining);
    auto* rain = scene.object("DayNight/Rain").getComponent<ParticleSystem>();
    EXPECT_EQ(rain->isPlaying(), c.raining);
    EXPECT_EQ(scene.active("LampLight"), c.lit);
    if (c.raining) {
        const Camera* eye = Camera::main(game.world());
        ASSERT_NE(eye, nullptr);
        EXPECT_LT(Vector3::distance(rain->transform().position(),
                                    eye->transform().position() + Vector3{0, 9, 0}),
                  0.5f)
            << "the rain falls around the camera";
    }

    // Ten seconds move the clock ten minutes, enough to take 17:30 past the moment the lamps come
    // on and 6:15 past the moment they go off.
    game.step(60 * 10);
    // The remainder handles midnight: 1435 + 10.05 is 1445.05, which must read 5.05.
    EXPECT_NEAR(cycle->timeOfDay, std::fmod(c.clock + 10 + 3.0f / 60, 1440.0f), 0.02f);
    EXPECT_EQ(scene.active("LampLight"), c.litLater);
    // With the time scale at zero, frames still run but game time does not, so two seconds' worth
    // of them must leave the clock where it was.
    game.engine().time().setTimeScale(0);
    game.step(120);
    EXPECT_NEAR(cycle->timeOfDay, std::fmod(c.clock + 10 + 3.0f / 60, 1440.0f), 0.02f)
        << "the clock waits while the game is frozen";
}

// Both 5000 and -30 lie outside the day's 1440 minutes and fall back to noon; they are not wrapped
// round.
INSTANTIATE_TEST_SUITE_P(
    DayNightCycle, CityClock,
    ::testing::Values(
        Start{"NothingSavedIsNoon", kNothing, 0, 720, false, false, false},
        Start{"DuskInTheRain", 18 * 60 + 45, 1, 18 * 60 + 45, true, true, true},
        Start{"LastMinuteWraps", 23 * 60 + 55, 0, 23 * 60 + 55, false, true, true},
        Start{"OutOfRangeIsNoon", 5000, 0, 720, false, false, false},
        Start{"NegativeIsNoon", -30, 0, 720, false, false, false},
        // The sun goes below six degrees at 17:37.8.
        Start{"LampsComeOnLateInTheAfternoon", 17 * 60 + 30, 0, 17 * 60 + 30, false, false, true},
        Start{"LampsGoOffAfterDawn", 6 * 60 + 15, 0, 6 * 60 + 15, false, true, false}),
    [](const ::testing::TestParamInfo<Start>& i) { return std::string(i.param.name); });

// A camera moved by hand in the rain: the motion the streaks slant against.
struct CameraMove {
    const char* name;
    // Applied for the first 60 frames; a longer case then leaves the camera standing.
    Vector3 perSecond;  // the camera's speed for the first second
    Vector3 cut;        // a jump half-way through (a switch to another camera)
    bool freeze;        // then a second of frozen game while the camera still moves
    float rainFor;      // seconds of rain before the look (the first second is the move)
    // Not always the true speed, because the rain's idea of the motion lags behind and ignores
    // jumps.
    Vector3 seen;       // what the rain takes for the camera's motion
    float tolerance;
};

void PrintTo(const CameraMove& c, std::ostream* os) {
    *os << c.name;
}

class RainAroundACamera : public ::testing::TestWithParam<CameraMove> {};

// Moves the camera by hand frame by frame, then looks at two things: the rain's place, which must
// follow at once, and its velocity, which follows smoothly.
TEST_P(RainAroundACamera, FollowsTheCamerasMotion) {
    const CameraMove& c = GetParam();
    HeadlessGame game;
    // Set before the cycle is created, so that it starts with the rain on.
    game.engine().store().setInt(Keys::Rain, 1);
    GameObject& eye = game.world().createObject("Eye");
    eye.addComponent<Camera>();
    GameObject& o = game.world().createObject("DayNight");
    auto& cycle = o.addComponent<DayNightCycle>();
    auto& rain = game.world().createObject("Rain", &o.transform()).addComponent<ParticleSystem>();
    rain.effect = ParticleEffect::Rain;
    // With automatic play off, finding the rain playing later proves that the cycle started it.
    rain.playOnAwake = false;
    cycle.rain = &rain;
    const double dt = HeadlessGame::kFrameTime;
    Vector3 at{10, 2, 10};
    // Rounded so that a fraction lost in the division cannot drop a frame: 0.05 seconds gives 3
    // frames and 2 seconds give 120.
    const int frames = static_cast<int>(std::lround(c.rainFor / dt));
    for (int i = 0; i < frames; ++i) {
        if (i < 60) at = at + c.perSecond * static_cast<float>(dt);
        // The jump lands in a single frame. A cut of (0, 3, -6) is about 6.7 units, which would
        // count as roughly 400 units a second if it were taken for motion.
        if (i == frames / 2) at = at + c.cut;
        eye.transform().setPosition(at);
        game.step();
    }
    EXPECT_TRUE(rain.isPlaying());
    EXPECT_LT(Vector3::distance(rain.transform().position(), at + Vector3{0, 9, 0}), 1e-3f);
    // After three frames at 20 the velocity should be only near 4, within 1.5, which shows that it
    // is eased in and not copied.
    EXPECT_LT(Vector3::distance(rain.velocity, c.seen), c.tolerance)
        << rain.velocity.x << " " << rain.velocity.y << " " << rain.velocity.z;
    if (!c.freeze) return;
    const Vector3 held = rain.velocity;
    game.engine().time().setTimeScale(0);
    for (int i = 0; i < 60; ++i) {
        // Half a unit a frame would be 30 units a second, so a velocity still being updated would
        // plainly change. Exact equality is right because a frozen game must not touch it.
        at = at + Vector3{0, 0, 0.5f};
        eye.transform().setPosition(at);
        game.step();
    }
    EXPECT_EQ(rain.velocity, held) << "a frozen game holds the streaks";
    EXPECT_LT(Vector3::distance(rain.transform().position(), at + Vector3{0, 9, 0}), 1e-3f)
        << "the rain still falls about the camera";
}

// The tolerances follow the case: almost none where the velocity should stay zero, more where it
// is still closing in on the camera's speed.
INSTANTIATE_TEST_SUITE_P(
    DayNightCycle, RainAroundACamera,
    ::testing::Values(
        CameraMove{"Standing", {}, {}, false, 1, {}, 1e-4f},
        CameraMove{"Walking", {1.5f, 0, 0}, {}, false, 1, {1.5f, 0, 0}, 0.02f},
        CameraMove{"Driving", {0, 0, 20}, {}, false, 1, {0, 0, 20}, 0.2f},
        CameraMove{"Climbing", {0, 8, 0}, {}, false, 1, {0, 8, 0}, 0.1f},
        // Three frames into a start at 20 m/s the streaks have not yet swung round.
        CameraMove{"JustSetOff", {0, 0, 20}, {}, false, 0.05f, {0, 0, 4}, 1.5f},
        // Getting into a car moves the camera metres in a frame: no streak flicks for it.
        CameraMove{"CutToAnotherCamera", {}, {0, 3, -6}, false, 1, {}, 1e-4f},
        CameraMove{"CutWhileDriving", {0, 0, 20}, {8, 0, 0}, false, 1, {0, 0, 20}, 0.2f},
        // Stopped for a second, the streaks are straight again.
        CameraMove{"StoppedAgain", {0, 0, 20}, {}, false, 2, {}, 0.05f},
        CameraMove{"FrozenWhileDriving", {0, 0, 20}, {}, true, 1, {0, 0, 20}, 0.2f}),
    [](const ::testing::TestParamInfo<CameraMove>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace bl::test
