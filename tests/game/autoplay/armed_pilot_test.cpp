#include "game/autoplay/armed_pilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game {
namespace {

using bl::Vector3;

// The nose of a helicopter heading `heading` (radians from north, right positive) dipped
// `dip` degrees, as it is at that much forward stick.
Vector3 nose(float heading, float dipDegrees) {
    const float d = dipDegrees * 3.14159265f / 180;
    return {std::sin(heading) * std::cos(d), -std::sin(d), std::cos(heading) * std::cos(d)};
}

// A target at the origin; the helicopter somewhere south of it.
struct FlyCase {
    const char* name;
    Vector3 at;
    Vector3 nose;
    float throttle;
    Vector3 targetSpeed;
    // What the stick and keys do.
    bool climb;
    int turn;  // -1 left, 0 about straight, +1 right
    bool forward;
    bool missile;
};

TEST(ArmedPilot, FlyingAtATarget) {
    const FlyCase cases[] = {
        // On the pad, facing east: the throttle goes up, it turns to the target, no forward
        // stick until clear of the roofs.
        {"on the pad", {0, 0, -240}, nose(1.2f, 0), 0, {}, true, -1, false, false},
        {"low, turning toward it", {0, 20, -240}, nose(1.2f, 0), 100, {}, false, -1, false, false},
        // Up, far out, pointing at it: full stick in, nothing to fire at yet.
        {"far out", {0, 60, -400}, nose(0, 20), 100, {}, false, 0, true, false},
        // 170 m out with the nose dipped: the seeker finds it from the nose's line.
        {"in reach, dipped", {0, 60, -170}, nose(0, 20), 100, {}, false, 0, true, true},
        // The same place level: the missile would pass over it.
        {"in reach, level", {0, 60, -170}, nose(0, 0), 100, {}, false, 0, true, false},
        // 30 degrees off to the left of the nose: turn left, hold the missile.
        {"off to the left", {0, 60, -170}, nose(0.55f, 20), 100, {}, false, -1, true, false},
        // Pointing away (a little east of south): turn left, the short way, barely moving on.
        {"facing away", {0, 60, -200}, nose(3.1f, 0), 100, {}, false, -1, false, false},
        // Close below: a last missile dives onto it, and the run goes on past, turning for
        // the side the next one comes from (on its left).
        {"close below", {0, 60, -60}, nose(0, 20), 100, {}, false, -1, true, true},
    };
    for (const FlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArmedPilot pilot;
        const ArmedPilot::Controls out =
            pilot.fly({c.at, c.nose, c.throttle}, {{0, 0, 0}, c.targetSpeed});
        EXPECT_EQ(out.climb, c.climb);
        EXPECT_EQ(out.vertical > 0.5f, c.forward) << out.vertical;
        const int turn = out.horizontal > 0.1f ? 1 : out.horizontal < -0.1f ? -1 : 0;
        EXPECT_EQ(turn, c.turn) << out.horizontal;
        EXPECT_EQ(out.missile, c.missile);
    }
}

TEST(ArmedPilot, ARunGoesOnPastAndComesRoundFromAnOpenSide) {
    ArmedPilot pilot;
    // Only the east of the target has an open line (within 20 degrees of due east).
    pilot.lineOfSight = [](Vector3 from, Vector3) {
        return from.x > 100 && std::fabs(from.z) < 0.36f * from.x;
    };
    const ArmedPilot::Target target{{0, 0, 0}, {}};
    // Over it from the south: outbound, for a run in from the east.
    pilot.fly({{0, 60, -50}, nose(0, 20), 100}, target);
    ASSERT_TRUE(pilot.outbound());
    const Vector3 runIn = pilot.runIn();
    EXPECT_GT(runIn.x, 280);
    EXPECT_LT(std::fabs(runIn.z), 0.36f * runIn.x);
    // Flying on north, it turns right for it at full stick.
    ArmedPilot::Controls c = pilot.fly({{0, 60, 100}, nose(0, 20), 100}, target);
    EXPECT_TRUE(pilot.outbound());
    EXPECT_GT(c.horizontal, 0.5f);
    EXPECT_FLOAT_EQ(c.vertical, 1);
    // Not yet turned back just inside the run's length; turned back just past it.
    pilot.fly({{270, 60, 60}, nose(1.57f, 20), 100}, target);
    EXPECT_TRUE(pilot.outbound());
    pilot.fly({{280, 60, 60}, nose(1.57f, 20), 100}, target);
    EXPECT_FALSE(pilot.outbound());
    // In again on the east line, pointing at the target: it holds the line at full stick.
    const Vector3 onLine = runIn * 0.7f;
    c = pilot.fly({onLine + Vector3{0, 60, 0}, nose(std::atan2(-onLine.x, -onLine.z), 20), 100},
                  target);
    EXPECT_NEAR(c.horizontal, 0, 0.1f);
    EXPECT_FLOAT_EQ(c.vertical, 1);
}

TEST(ArmedPilot, AMovingTargetIsMetAhead) {
    ArmedPilot pilot;
    // A car 200 m north driving east at 15 m/s: the helicopter heads right of it, and a
    // missile is aimed where it will be.
    const ArmedPilot::Target car{{0, 0, 200}, {15, 0, 0}};
    const ArmedPilot::Controls c = pilot.fly({{0, 60, 0}, nose(0, 20), 100}, car);
    EXPECT_GT(c.horizontal, 0.3f);
    const Vector3 aim =
        ArmedPilot::aimPoint({{0, 60, 0}, nose(0, 20), 100}, car, ArmedPilot::kMissileSpeed);
    EXPECT_NEAR(aim.x, 15 * std::sqrt(200.0f * 200 + 60 * 60) / 120, 0.01f);
    EXPECT_FALSE(pilot.outbound());
}

TEST(ArmedPilot, TheSeekerNeverLocksThroughTheGround) {
    ArmedPilot pilot;
    // Dipped 20 degrees from 60 m the line meets the ground 165 m out: a target 300 m out is
    // beyond it, one 170 m out is found before the line lands.
    const ArmedPilot::Craft craft{{0, 60, 0}, nose(0, 20), 100};
    EXPECT_LT(pilot.seekerLock(craft, {0, 0, 300}, 0), 0);
    EXPECT_GE(pilot.seekerLock(craft, {0, 0, 170}, 0), 0);
    // Behind: never.
    EXPECT_LT(pilot.seekerLock(craft, {0, 0, -100}, 0), 0);
}

struct SailCase {
    const char* name;
    Vector3 at;
    float heading;
    float speed;  // m/s along the bow, negative astern
    // What the boat does.
    int throttle;  // -1 astern or braking, 0 creeping, +1 full ahead
    int turn;
    bool fire;
};

TEST(ArmedPilot, SailingAtATarget) {
    const SailCase cases[] = {
        {"far, on the bow", {0, 0, -200}, 0, 10, 1, 0, false},
        {"in reach, on the bow", {0, 0, -80}, 0, 10, 1, 0, true},
        {"held off, on the bow", {0, 0, -40}, 0, 2, 0, 0, true},
        {"abeam at speed: brakes to turn", {0, 0, -80}, 1.57f, 12, -1, -1, false},
        {"abeam slowly, far: creeps ahead", {0, 0, -80}, 1.57f, 2, 0, -1, false},
        {"abeam close: backs off turning", {0, 0, -20}, 1.57f, 2, -1, -1, false},
        {"going astern fast: eases ahead", {0, 0, -20}, 1.57f, -6, 1, -1, false},
        {"beyond missile reach", {0, 0, -95}, 0, 10, 1, 0, false},
    };
    for (const SailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArmedPilot pilot;
        const Vector3 bow{std::sin(c.heading), 0, std::cos(c.heading)};
        const ArmedPilot::Controls out = pilot.sail({c.at, bow, 0, c.speed}, {{0, 0, 0}, {}});
        const int throttle = out.vertical >= 0.5f ? 1 : out.vertical < 0 ? -1 : 0;
        EXPECT_EQ(throttle, c.throttle) << out.vertical;
        const int turn = out.horizontal > 0.1f ? 1 : out.horizontal < -0.1f ? -1 : 0;
        EXPECT_EQ(turn, c.turn) << out.horizontal;
        EXPECT_EQ(out.missile, c.fire);
        EXPECT_EQ(out.gun, c.fire);
    }
}

}  // namespace
}  // namespace game
