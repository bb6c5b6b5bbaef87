#include "game/autoplay/pursuit_driver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using bl::Vector3;

// A road north from the origin, then a right-angle turn east at z = 100.
const std::vector<Vector3> kTurnEast{{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};
const std::vector<Vector3> kStraightNorth{{0, 0, 0}, {0, 0, 400}};

TEST(PursuitDriver, PointAlongFollowsTheRouteFromItsNearestPoint) {
    // From beside the road, 30 m up: 20 m further is at z = 50.
    Vector3 p = PursuitDriver::pointAlong(kTurnEast, {3, 0, 30}, 20);
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 50, 1e-4);
    // Round the corner: 10 m before it, 25 m along is 15 m east.
    p = PursuitDriver::pointAlong(kTurnEast, {0, 0, 90}, 25);
    EXPECT_NEAR(p.x, 15, 1e-4);
    EXPECT_NEAR(p.z, 100, 1e-4);
    // Past the end: the end.
    p = PursuitDriver::pointAlong(kTurnEast, {0, 0, 90}, 500);
    EXPECT_NEAR(p.x, 100, 1e-4);
    // No route: where the vehicle is.
    p = PursuitDriver::pointAlong({}, {7, 0, 8}, 10);
    EXPECT_NEAR(p.x, 7, 1e-4);
    EXPECT_NEAR(p.z, 8, 1e-4);
}

TEST(PursuitDriver, AngleToIsPositiveToTheRight) {
    const Vector3 north{0, 0, 1};
    EXPECT_NEAR(PursuitDriver::angleTo(north, {1, 0, 1}), 0.785398f, 1e-4);
    EXPECT_NEAR(PursuitDriver::angleTo(north, {-1, 0, 1}), -0.785398f, 1e-4);
    EXPECT_NEAR(std::fabs(PursuitDriver::angleTo(north, {0, 0, -1})), 3.14159f, 1e-4);
}

TEST(PursuitDriver, SafeSpeedSlowsForATurnInBrakingReach) {
    PursuitDriver d;
    // A long straight: cruising speed.
    EXPECT_FLOAT_EQ(d.safeSpeed(kStraightNorth, {0, 0, 0}, 24, false), d.cruiseSpeed);
    // 60 m from the turn, braking in time from cruising speed is still ahead: no slowing yet.
    EXPECT_FLOAT_EQ(d.safeSpeed(kTurnEast, {0, 0, 40}, 24, false), d.cruiseSpeed);
    // Nearer, the slower, and never below the corner speed.
    const float far = d.safeSpeed(kTurnEast, {0, 0, 70}, 24, false);
    const float near = d.safeSpeed(kTurnEast, {0, 0, 90}, 24, false);
    EXPECT_LT(far, d.cruiseSpeed);
    EXPECT_LT(near, far);
    EXPECT_GE(near, d.cornerSpeed - 1e-3f);
    // Stopping at the end: a standstill there, and braking reach before it.
    EXPECT_NEAR(d.safeSpeed(kStraightNorth, {0, 0, 400}, 0, true), 0, 1e-3);
    EXPECT_NEAR(d.safeSpeed(kStraightNorth, {0, 0, 352}, 24, true), std::sqrt(2 * d.braking * 48),
                0.05);
}

TEST(PursuitDriver, TrafficAheadIsOnlyWhatBlocksOurLaneWithinBrakingReach) {
    PursuitDriver d;
    const PursuitDriver::Pose pose{{0, 0, 0}, {0, 0, 1}, 20};
    struct Case {
        const char* name;
        PursuitDriver::Leader car;
        bool blocks;
    };
    const Case cases[] = {
        {"SlowInOurLane", {{0.5f, 0, 30}, 5, 8}, true},
        {"InTheNextLane", {{4, 0, 30}, 0, 8}, false},
        {"Behind", {{0, 0, -10}, 0, 8}, false},
        // Braking from 20 m/s takes about 33 m: a car 80 m on is not yet in reach.
        {"BeyondReach", {{0, 0, 80}, 0, 8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PursuitDriver::Leader found;
        EXPECT_EQ(d.trafficAhead(pose, {c.car}, found), c.blocks);
    }
    // Of two in the lane, the one that asks the lower speed: the stopped one nearer.
    PursuitDriver::Leader found;
    ASSERT_TRUE(d.trafficAhead(pose, {{{0, 0, 40}, 15, 8}, {{0, 0, 25}, 0, 8}}, found));
    EXPECT_NEAR(found.position.z, 25, 1e-4);
    EXPECT_NEAR(PursuitDriver::followSpeed(pose, found), 0.6f * 17, 1e-4);
    // Under that limit the driver brakes on an open straight.
    PursuitDriver::Controls c =
        d.drive(pose, kStraightNorth, false, nullptr, PursuitDriver::followSpeed(pose, found));
    EXPECT_LT(c.vertical, 0);
}

struct DriveCase {
    const char* name;
    PursuitDriver::Pose pose;
    std::vector<Vector3> route;
    bool hasLeader;
    PursuitDriver::Leader leader;
    // Expected stick: signs (+1, 0, -1) of the pedal and of the steering.
    int vertical;
    int horizontal;
};

int sign(float v) {
    return v > 0.02f ? 1 : (v < -0.02f ? -1 : 0);
}

class Drive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(Drive, GivesTheStickAPlayerWould) {
    const DriveCase& c = GetParam();
    PursuitDriver d;
    PursuitDriver::Controls out =
        d.drive(c.pose, c.route, false, c.hasLeader ? &c.leader : nullptr);
    EXPECT_EQ(sign(out.vertical), c.vertical) << out.vertical;
    EXPECT_EQ(sign(out.horizontal), c.horizontal) << out.horizontal;
    EXPECT_LE(std::fabs(out.vertical), 1);
    EXPECT_LE(std::fabs(out.horizontal), 1);
}

const Vector3 kNorth{0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, Drive,
    ::testing::Values(
        // At rest on a straight road: foot down, wheels straight.
        DriveCase{"StraightFromRest", {{0, 0, 0}, kNorth, 0}, kStraightNorth, false, {}, 1, 0},
        // At cruising speed on the straight: nothing more to do.
        DriveCase{"StraightAtCruise", {{0, 0, 10}, kNorth, 24}, kStraightNorth, false, {}, 0, 0},
        // Off to the left of the road: steer right, back onto it.
        DriveCase{"LeftOfTheRoad", {{-6, 0, 10}, kNorth, 10}, kStraightNorth, false, {}, 1, 1},
        DriveCase{"RightOfTheRoad", {{6, 0, 10}, kNorth, 10}, kStraightNorth, false, {}, 1, -1},
        // Fast into the right-angle turn 15 m ahead: brake, and start to turn right.
        DriveCase{"FastIntoTheTurn", {{0, 0, 85}, kNorth, 24}, kTurnEast, false, {}, -1, 1},
        // Facing away from the route and nearly still: back up, wheels the other way.
        DriveCase{"FacingAway", {{1, 0, 10}, {0, 0, -1}, 0}, kStraightNorth, false, {}, -1, -1},
        // Right on the tail of a car as fast as us: no throttle, and brake when too close.
        DriveCase{
            "AtTheGap", {{0, 0, 50}, kNorth, 15}, kStraightNorth, true, {{0, 0, 56}, 15, 6}, 0, 0},
        DriveCase{
            "TooClose", {{0, 0, 50}, kNorth, 15}, kStraightNorth, true, {{0, 0, 52}, 10, 6}, -1, 0},
        // Far behind it: catch up.
        DriveCase{"FarBehind",
                  {{0, 0, 50}, kNorth, 15},
                  kStraightNorth,
                  true,
                  {{0, 0, 120}, 15, 6},
                  1,
                  0},
        // Close up, the car itself is steered at, not the route that lags behind it.
        DriveCase{"LeaderOffTheRoute",
                  {{0, 0, 50}, kNorth, 10},
                  kStraightNorth,
                  true,
                  {{5, 0, 60}, 10, 6},
                  1,
                  1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
