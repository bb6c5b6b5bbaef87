/*
 * Runs traffic cars in a headless engine and checks that they follow their lanes, keep apart and
 * stop for cars or people. The fixture lays a ground box and a spawner holding the lane ring; a
 * driving test then sets `count` and steps two frames before it reads `cars()`. From there the
 * tests place cars by lane and distance, run frames of 1/60 s and read back position, speed and
 * `blocked()`. The lane lookup test steps no frames and queries networks of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "packages/traffic/lane_network.h"
#include "packages/traffic/traffic.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"
#include "tests/support/headless_game.h"

namespace bl::traffic {
namespace {

using test::HeadlessGame;

// A one-way ring of four 120 m lanes round a square, corners cut across 10 m junctions.
std::shared_ptr<LaneNetwork> ring() {
    // With h = 60 and g = 5, lane a runs from x = -55 to x = 55 at z = -60 and b starts at (60, 0,
    // -55). The tests count on ids following the order of adding: a is 0, b is 1.
    auto n = std::make_shared<LaneNetwork>();
    const float h = 60, g = 5;
    const int a = n->addSegment({-h + g, 0, -h}, {h - g, 0, -h});
    const int b = n->addSegment({h, 0, -h + g}, {h, 0, h - g});
    const int c = n->addSegment({h - g, 0, h}, {-h + g, 0, h});
    const int d = n->addSegment({-h, 0, h - g}, {-h, 0, -h + g});
    n->connect(a, b);
    n->connect(b, c);
    n->connect(c, d);
    n->connect(d, a);
    return n;
}

class TrafficTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    TrafficSpawner* spawner = nullptr;

    void SetUp() override {
        GameObject& ground = game.world().createObject("Ground");
        // The box is 1 m thick, so a centre at y = -0.5 puts its top face at y = 0, the height of
        // the lanes.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({400, 1, 400});
        GameObject& s = game.world().createObject("Spawner");
        spawner = &s.addComponent<TrafficSpawner>();
        spawner->lanes = ring();
        spawner->drawn = false;
    }

    // Compares each pair of cars once, position to position. With fewer than two cars there is no
    // pair, and the 1e9 start value comes back.
    float nearestGap() const {
        float best = 1e9f;
        const auto& cars = spawner->cars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            for (std::size_t j = i + 1; j < cars.size(); ++j) {
                best = std::min(best, Vector3::distance(cars[i]->transform().position(),
                                                        cars[j]->transform().position()));
            }
        }
        return best;
    }
};

TEST_F(TrafficTest, LaneNetworkFindsTheNearestLane) {
    const auto n = ring();
    float along = 0;
    EXPECT_EQ(n->nearest({0, 0, -58}, &along), 0);
    // Lane 0 starts at x = -55, so x = 0 lies 55 m along it.
    EXPECT_NEAR(along, 55, 1e-3f);
    EXPECT_EQ(n->nearest({62, 0, 10}), 1);
    EXPECT_EQ(n->pointAt(0, 500), n->segment(0).end);
    EXPECT_EQ(LaneNetwork().nearest({}), -1);
    LaneNetwork bad;
    bad.connect(0, 1);
    EXPECT_TRUE(game.logged("does not exist"));
}

TEST_F(TrafficTest, CarsDriveRoundTheLanesKeepingTheirDistance) {
    spawner->count = 6;
    game.step(2);
    ASSERT_EQ(spawner->cars().size(), 6u);
    std::vector<Vector3> start;
    for (const auto& car : spawner->cars())
        start.push_back(car->transform().position());
    float closest = 1e9f;
    for (int i = 0; i < 60 * 40; ++i) {
        game.step();
        // The first 61 frames, about a second, do not count towards the closest gap.
        if (i > 60) closest = std::min(closest, nearestGap());
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        const TrafficCar& car = *spawner->cars()[i];
        const Vector3 p = car.transform().position();
        // Still on the ring: near one of its sides, upright.
        const float offSide =
            std::min(std::fabs(std::fabs(p.x) - 60), std::fabs(std::fabs(p.z) - 60));
        // The middle of a cut corner, (57.5, 0, -57.5), is 2.5 m off both sides, so a car in a
        // turn still fits the limit of 4.
        EXPECT_LT(offSide, 4) << i;
        EXPECT_GT((car.transform().rotation() * Vector3::up()).y, 0.95f) << i;
        EXPECT_GT(car.speed(), 10) << i;
    }
    EXPECT_GT(closest, 5);
    EXPECT_EQ(Traffic::of(game.engine()).cars().size(), 6u);
}

TEST_F(TrafficTest, SwitchedOffCarStandsAndTheOneBehindWaits) {
    spawner->count = 2;
    game.step(2);
    TrafficCar& a = *spawner->cars()[0];
    TrafficCar& b = *spawner->cars()[1];
    // b right behind a on the same lane.
    a.placeOnLane(0, 60);
    // Distances run from x = -55, so a is put at x = 5 and b at x = -30, 35 m behind.
    b.placeOnLane(0, 25);
    game.runFor(3);
    a.setEnabled(false);
    // Switching the component off takes a out of the traffic list while its object stays on the
    // road, so b has to stop for a car the list no longer holds.
    EXPECT_EQ(Traffic::of(game.engine()).cars().size(), 1u);
    game.runFor(8);
    EXPECT_LT(std::fabs(a.speed()), 1);
    EXPECT_LT(std::fabs(b.speed()), 2);
    EXPECT_TRUE(b.blocked());
    const float gap = Vector3::distance(a.transform().position(), b.transform().position());
    EXPECT_GT(gap, 6);
    EXPECT_LT(gap, 20);
    a.setEnabled(true);
    game.runFor(6);
    EXPECT_GT(a.speed(), 15);
    EXPECT_GT(b.speed(), 10);
}

TEST_F(TrafficTest, WreckedCarMadeKinematicStaysPut) {
    spawner->count = 1;
    game.step(2);
    TrafficCar& car = *spawner->cars()[0];
    // The intact body second, the wreck third: what a ramming car swaps.
    EXPECT_EQ(car.gameObject().tag(), "TrafficCars");
    EXPECT_EQ(car.transform().child(1)->gameObject().name(), "Body");
    EXPECT_EQ(car.transform().child(2)->gameObject().name(), "Wreck");
    EXPECT_FALSE(car.transform().child(2)->gameObject().activeSelf());
    game.runFor(2);
    auto& body = *car.getComponent<Rigidbody>();
    car.setEnabled(false);
    body.setIsKinematic(true);
    const Vector3 at = car.transform().position();
    game.runFor(2);
    EXPECT_EQ(car.transform().position(), at);
    // The way back mirrors the way in: the body takes part in physics again before the car is
    // switched on to drive it.
    body.setIsKinematic(false);
    car.setEnabled(true);
    game.runFor(3);
    EXPECT_GT(Vector3::distance(car.transform().position(), at), 5);
}

// A person out on the road ahead of a car driving east along the ring's south side (lane 0,
// z = -60): the car holds back for one in its lane, and drives on once they are off the road.
TEST_F(TrafficTest, CarsStopForAPersonInTheirLaneAndDriveOnWhenTheyAreOff) {
    // What becomes of the person once the car has been checked. Nothing leaves them in place until
    // the case ends, StepOff takes them off the walker list and then destroys them, and Gone
    // destroys them without telling the traffic. The walker count at the start of the next case
    // then also shows that a destroyed person has dropped out.
    enum class Then { Nothing, StepOff, Gone };
    struct Case {
        const char* what;
        float x, z;  // the person, on the road
        bool stops;
        Then then;
    };
    const Case cases[] = {
        {"in the lane ahead", 20, -60, true, Then::StepOff},
        {"on the lane's edge", 20, -61.8f, true, Then::Gone},
        {"on the next lane over", 20, -63.6f, false, Then::Nothing},
        {"behind the car", -54, -60, false, Then::Nothing},
    };
    spawner->count = 1;
    game.step(2);
    TrafficCar& car = *spawner->cars()[0];
    Traffic& traffic = Traffic::of(game.engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The car starts at x = -50, so a person at x = 20 is 70 m ahead and the one at x = -54 is
        // 4 m behind.
        car.placeOnLane(0, 5);
        GameObject& person = game.world().createObject("Person");
        person.transform().setPosition({c.x, 0, c.z});
        traffic.addWalker(person);
        traffic.addWalker(person);
        ASSERT_EQ(traffic.walkers().size(), 1u) << "told once";
        // Up to speed, then close: it stops well short, or passes.
        float least = 1e9f;
        for (int i = 0; i < 60 * 10; ++i) {
            game.step(1);
            const Vector3 p = car.transform().position();
            // Only frames with the person still ahead count; past them the difference turns
            // negative and would win the minimum.
            if (p.x < c.x) least = std::min(least, c.x - p.x);
        }
        if (c.stops) {
            EXPECT_LT(std::fabs(car.speed()), 1);
            EXPECT_TRUE(car.blocked());
            EXPECT_GT(least, 2.2f + 4) << "the bumper a safe gap short";
            EXPECT_LT(least, 2.2f + 12);
        } else {
            EXPECT_GT(car.speed(), 15);
        }
        if (c.then == Then::StepOff) traffic.removeWalker(person);
        if (c.then != Then::Nothing) game.world().destroy(person);
        game.runFor(5);
        EXPECT_GT(car.speed(), 15) << "on its way";
        if (c.then == Then::Nothing) {
            traffic.removeWalker(person);
            game.world().destroy(person);
        }
        game.step(1);
    }
}

}  // namespace
}  // namespace bl::traffic
