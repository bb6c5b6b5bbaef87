#include "game/character/pedestrian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "content/gameplay/gameplay_pedestrians.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/character/sidewalks.h"
#include "game/gameplay/emoji_true.h"
#include "game/state/gameplay_events.h"
#include "packages/traffic/traffic.h"
#include "tests/support/headless_game.h"

namespace game {
// Failures name the state.
void PrintTo(Pedestrian::State s, std::ostream* os) {
    const char* names[] = {"walking",          "stepping aside", "startled", "hurrying",
                           "waiting to cross", "crossing",       "knocked"};
    *os << names[static_cast<int>(s)];
}
}  // namespace game

namespace bl::test {

using game::GameplayEvents;
using traffic::Traffic;
namespace {

using content::CityLayout;
using game::Pedestrian;
using State = Pedestrian::State;

// The test city with its navigation mesh (not drawn) and one passer-by on the west pavement of
// the block east of the avenue, 10 m south of the block's middle, walking north toward the
// block's north-west corner.
class PedestrianTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content::CityOptions options;
        options.renderers = false;
        city = content::buildCity(game.world(), options);
        ASSERT_TRUE(city.navMesh);
        Vector3 c = CityLayout::blockCentre(3, 2);
        c.y = CityLayout::kPavementHeight;
        const float outer = CityLayout::kBlockSize * 0.5f;
        ring = {c, outer, outer - CityLayout::kBuildingInset};
        line = c.x - (ring.outer + ring.inner) * 0.5f;
        start = {line, c.y, c.z - 10};
        place();
    }

    // A new passer-by at the start (the last one goes).
    void place() {
        if (walker) game.world().destroy(walker->gameObject());
        walker = &content::placePedestrian(game.world(), nullptr, "Walker", ring, start, 3, true,
                                           Color::white());
        game.step(1);
        ASSERT_EQ(walker->state(), State::Walking);
    }

    Vector3 at() { return walker->transform().position(); }
    int facesShown() {
        int n = 0;
        for (const Ref<GameObject>& f : walker->Emoji)
            n += f && f->activeSelf() ? 1 : 0;
        return n;
    }
    NavMeshAgent& agent() { return *walker->getComponent<NavMeshAgent>(); }

    // A vehicle-sized body (or a person-sized one) gliding at `velocity` without gravity.
    Rigidbody& body(Vector3 position, Vector3 velocity, float mass = 1200) {
        GameObject& o = game.world().createObject("Vehicle");
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().setSize(mass >= 150 ? Vector3{1.9f, 1.2f, 4.4f}
                                                          : Vector3{0.6f, 1.2f, 0.6f});
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        rb.setUseGravity(false);
        rb.setDrag(0);
        rb.setVelocity(velocity);
        return rb;
    }

    HeadlessGame game;
    content::City city;
    Pedestrian::Pavement ring;
    float line = 0;  // x of the west pavement's middle
    Vector3 start;
    Pedestrian* walker = nullptr;
};

TEST(PedestrianPavement, RingContainsClampsAndCorners) {
    const Pedestrian::Pavement ring{{100, 0, 50}, 10, 4};
    struct Case {
        Vector3 p;
        bool inside;
        Vector3 clamped;  // with a 1 m margin
    };
    const Case cases[] = {
        {{107, 0, 50}, true, {107, 0, 50}},        // on the east side
        {{100, 0, 45.5f}, true, {100, 0, 45}},     // south side, 0.5 m from the walls: out to 1 m
        {{112, 0, 50}, false, {109, 0, 50}},       // in the road: back to the kerb's margin
        {{102, 0, 51}, false, {105, 0, 51}},       // among the buildings: out the nearest side
        {{99, 0, 47}, false, {99, 0, 45}},         // nearest side south
        {{120, 0, 70}, false, {109, 0, 59}},       // off a corner
        {{109.5f, 0, 40.5f}, true, {109, 0, 41}},  // in the corner, inside the margins' square
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ring.contains(c.p), c.inside) << c.p.x << "," << c.p.z;
        const Vector3 q = ring.clamp(c.p, 1);
        EXPECT_NEAR(q.x, c.clamped.x, 1e-4) << c.p.x << "," << c.p.z;
        EXPECT_NEAR(q.z, c.clamped.z, 1e-4) << c.p.x << "," << c.p.z;
        EXPECT_TRUE(ring.contains(q, 0.999f)) << c.p.x << "," << c.p.z;
    }
    const std::vector<Vector3> corners = ring.corners();
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0], (Vector3{93, 0, 43}));
    EXPECT_EQ(corners[1], (Vector3{107, 0, 43}));
    EXPECT_EQ(corners[2], (Vector3{107, 0, 57}));
    EXPECT_EQ(corners[3], (Vector3{93, 0, 57}));
}

// A vehicle (or a running person) comes by; what the passer-by does about it. `side` is where
// it stood while the vehicle was alongside: toward the walls, toward the kerb, along the
// pavement, or where it walked anyway.
TEST_F(PedestrianTest, StepsAsideFromVehiclesComingAtItAndOnlyFromThose) {
    enum class Side { Walls, Kerb, Along, Stayed };
    using enum Side;
    constexpr float kCar = 1200, kPerson = 80;  // kg
    struct Case {
        const char* what;
        float x, z;    // the body's start, from the pedestrian (west-east, south-north)
        float vx, vz;  // its velocity, m/s
        float mass;
        double seconds;
        bool stepped;
        Side side;
        bool touched;  // ever within the vehicle's footprint
        bool face;     // a face popped up over its head
    };
    const Case cases[] = {
        {"head-on along the pavement", 0, 18, 0, -8, kCar, 3.5, true, Walls, false, false},
        {"head-on, on the kerb's side", -1.2f, 18, 0, -8, kCar, 3.5, true, Walls, false, false},
        {"head-on, on the walls' side", 1.2f, 18, 0, -8, kCar, 3.5, true, Kerb, false, false},
        // Either way as good within 10 cm: toward the walls, not into the road.
        {"head-on, 4 cm on the walls' side", 0.04f, 18, 0, -8, kCar, 3.5, true, Walls, false,
         false},
        {"head-on, 15 cm on the walls' side", 0.15f, 18, 0, -8, kCar, 3.5, true, Kerb, false,
         false},
        {"from behind", 0, -16, 0, 9, kCar, 3.5, true, Walls, false, false},
        {"from behind, 4 cm on the kerb's side", -0.04f, -16, 0, 9, kCar, 3.5, true, Walls, false,
         false},
        {"across from the road", -12, 2.4f, 7, 0, kCar, 2.2, true, Along, false, false},
        {"down the avenue's lane", -6.5f, 18, 0, -12, kCar, 3.5, false, Stayed, false, false},
        {"creeping slowly toward it", 0, 9, 0, -1.5f, kCar, 2, false, Stayed, false, false},
        {"driving away ahead of it", 0, 5, 0, 6, kCar, 3, false, Stayed, false, false},
        {"driving away from beside it", 1.9f, 1, 0, 6, kCar, 2, false, Stayed, false, false},
        {"a person running at it", 0, 12, 0, -5, kPerson, 1.5, false, Stayed, false, false},
        {"appearing right beside it", 0.5f, 0.5f, 0, -8, kCar, 2, true, Kerb, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place();
        const Vector3 p0 = at();
        const Vector3 velocity{c.vx, 0, c.vz};
        Rigidbody& car = body(p0 + Vector3{c.x, 0.8f, c.z}, velocity, c.mass);
        const Vector3 half = c.mass >= 150 ? Vector3{0.95f + 0.25f, 0, 2.2f + 0.25f}
                                           : Vector3{0.3f + 0.25f, 0, 0.3f + 0.25f};
        bool stepped = false, touched = false, face = false, offRing = false;
        float least = 0, most = 0;  // the pedestrian's x off the pavement's middle
        for (double t = 0; t < c.seconds; t += HeadlessGame::kFrameTime) {
            game.step(1);
            const Vector3 p = at(), q = car.position();
            stepped = stepped || walker->state() == State::SteppingAside;
            if (walker->emojiShown() >= 0) {
                face = true;
                const Vector3 over = p + Vector3{0, Pedestrian::kFaceHeight, 0};
                ASSERT_LT(Vector3::distance(walker->faceHolder->transform().position(), over),
                          0.05f)
                    << "the face rides over the head";
            }
            offRing = offRing || !ring.contains(p, 0.3f);
            // The footprint of a body moving along z or along x.
            const bool alongZ = std::abs(c.vz) >= std::abs(c.vx);
            const float hx = alongZ ? half.x : half.z, hz = alongZ ? half.z : half.x;
            if (std::abs(p.x - q.x) < hx && std::abs(p.z - q.z) < hz) touched = true;
            least = std::min(least, p.x - line);
            most = std::max(most, p.x - line);
        }
        EXPECT_EQ(stepped, c.stepped);
        EXPECT_EQ(touched, c.touched);
        EXPECT_EQ(face, c.face);
        EXPECT_FALSE(offRing) << "stayed on the pavement";
        if (c.side != Stayed) {
            const Side side = most > 1 && most > -least ? Walls : least < -1 ? Kerb : Along;
            EXPECT_EQ(static_cast<int>(side), static_cast<int>(c.side))
                << "between " << least << " and " << most;
        } else {
            EXPECT_LT(std::max(most, -least), 0.3f) << "walked on along the pavement's middle";
        }
        game.world().destroy(car.gameObject());
    }
}

TEST_F(PedestrianTest, WalksOnASecondAfterTheLastVehicleAndNotBefore) {
    Rigidbody& car = body(at() + Vector3{0, 0.8f, 16}, {0, 0, -8});
    for (int i = 0; i < 120 && walker->state() != State::SteppingAside; ++i)
        game.step(1);
    ASSERT_EQ(walker->state(), State::SteppingAside);
    game.runFor(1.4);
    EXPECT_LT(agent().velocity().magnitude(), 0.1f) << "standing aside";
    EXPECT_GT(at().x, line + 1.5f) << "by the walls";
    // The vehicle, still a few metres off, is gone the next moment: the last look that saw it
    // is at most a tenth of a second old.
    car.setPosition({0, -50, 0});
    car.setVelocity({});
    game.step(1);
    game.runFor(0.85);
    EXPECT_EQ(walker->state(), State::SteppingAside) << "still waiting";
    EXPECT_LT(agent().velocity().magnitude(), 0.1f) << "still standing aside";
    game.runFor(0.3);
    EXPECT_EQ(walker->state(), State::Walking);
    const Vector3 p = at();
    game.runFor(1);
    EXPECT_GT(at().z, p.z + 0.8f) << "north again toward its corner";
}

// Crashes heard from the pavement: what it does in the first two seconds and after.
TEST_F(PedestrianTest, ACrashNearbyStartlesItAndItHurriesAwayAlongThePavement) {
    enum class Source { Street, Traffic };
    struct Case {
        const char* what;
        Source source;
        Vector3 where;  // from the pedestrian
        bool startled;
        bool turnsBack;  // hurries off south, the way it came
    };
    const Case cases[] = {
        {"a knock 10 m ahead", Source::Street, {0, 0, 10}, true, true},
        {"a knock 10 m behind", Source::Street, {0, 0, -10}, true, false},
        {"a wreck in the avenue", Source::Traffic, {-20, 0, 0}, true, false},
        {"a wreck up the avenue", Source::Traffic, {-15, 0, 20}, true, true},
        {"a knock 40 m off", Source::Street, {0, 0, 40}, false, false},
    };
    GameplayEvents& events = GameplayEvents::of(game.engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place();
        const Vector3 p0 = at(), crash = p0 + c.where;
        if (c.source == Source::Street)
            events.streetCrash.invoke({{}, crash});
        else
            events.trafficCarWrecked.invoke({{}, crash});
        if (!c.startled) {
            EXPECT_EQ(walker->state(), State::Walking);
            EXPECT_EQ(walker->emojiShown(), -1);
            game.runFor(1);
            EXPECT_GT(at().z, p0.z + 1) << "walked on";
            continue;
        }
        EXPECT_EQ(walker->state(), State::Startled);
        const int face = walker->emojiShown();
        ASSERT_GE(face, 0);
        EXPECT_EQ(facesShown(), 1) << "one face, the one drawn";
        EXPECT_TRUE(walker->Emoji[static_cast<std::size_t>(face)]->activeSelf());
        const Vector3 look = walker->transform().forward();
        const Vector3 toCrash = Vector3{c.where.x, 0, c.where.z}.normalized();
        EXPECT_GT(Vector3::dot(look, toCrash), 0.99f) << "turned to look";
        game.step(118);  // just under two seconds
        EXPECT_EQ(walker->state(), State::Startled);
        EXPECT_EQ(walker->emojiShown(), face);
        EXPECT_LT(Vector3::distance(at(), p0), 0.05f) << "stood still";
        game.step(4);
        EXPECT_EQ(walker->state(), State::Hurrying);
        EXPECT_EQ(walker->emojiShown(), -1);
        EXPECT_FALSE(walker->Emoji[static_cast<std::size_t>(face)]->activeSelf());
        const Vector3 p1 = at();
        game.runFor(1.5);
        EXPECT_EQ(at().z < p1.z, c.turnsBack) << "the way away from the crash";
        EXPECT_GT(Vector3::distance(at(), p1), 3) << "hurrying, not walking";
        EXPECT_GT(Vector3::distance(at(), crash), Vector3::distance(p1, crash));
        game.runFor(2.6);
        EXPECT_EQ(walker->state(), State::Walking);
        EXPECT_FLOAT_EQ(agent().speed, Pedestrian::kWalkSpeed);
    }
}

TEST_F(PedestrianTest, ASecondCrashShowsItsFaceForTwoSecondsOfItsOwn) {
    GameplayEvents& events = GameplayEvents::of(game.engine());
    events.streetCrash.invoke({{}, at() + Vector3{0, 0, 8}});
    game.runFor(1);
    events.streetCrash.invoke({{}, at() + Vector3{0, 0, -8}});
    EXPECT_EQ(facesShown(), 1);
    game.runFor(1.9);
    EXPECT_EQ(facesShown(), 1) << "the first crash's time is not the second's";
    EXPECT_EQ(walker->state(), State::Startled);
    game.runFor(0.2);
    EXPECT_EQ(facesShown(), 0);
    EXPECT_EQ(walker->emojiShown(), -1);
    EXPECT_EQ(walker->state(), State::Hurrying);
}

TEST_F(PedestrianTest, AFrozenGameHoldsAStartledPedestrian) {
    GameplayEvents::of(game.engine()).streetCrash.invoke({{}, at() + Vector3{0, 0, 8}});
    ASSERT_EQ(walker->state(), State::Startled);
    const int face = walker->emojiShown();
    game.engine().time().setTimeScale(0);
    game.runFor(5);
    EXPECT_EQ(walker->state(), State::Startled);
    EXPECT_EQ(walker->emojiShown(), face);
    game.engine().time().setTimeScale(1);
    game.runFor(2.1);
    EXPECT_EQ(walker->state(), State::Hurrying);
}

// Over the avenue: a passer-by 4 m short of the north-west corner of the block east of the
// avenue, with the block west of it across the avenue, always crossing at a corner.
class CrossingTest : public PedestrianTest {
  protected:
    void SetUp() override {
        PedestrianTest::SetUp();
        auto ways = std::make_shared<game::Sidewalks>();
        ways->add(ring);
        Vector3 west = CityLayout::blockCentre(2, 2);
        west.y = CityLayout::kPavementHeight;
        across = {west, ring.outer, ring.inner};
        ways->add(across);
        sidewalks = ways;
        toKerb();
    }
    // A new passer-by, walked to the kerb.
    void toKerb() {
        start = {line, ring.centre.y, ring.centre.z + (ring.outer + ring.inner) * 0.5f - 4};
        place();
        walker->sidewalks = sidewalks;
        walker->ring = 0;
        walker->crossChance = 1;
        // At the kerb, waiting: the road's gap is judged from here.
        for (int i = 0; i < 60 * 8 && !atKerb(); ++i)
            game.step(1);
        ASSERT_TRUE(atKerb());
        kerb = walker->crossing().from;
        far = walker->crossing().onto;
    }
    bool atKerb() {
        return walker->state() == State::WaitingToCross &&
               Vector3::distance(at(), walker->crossing().from) < 0.12f;
    }
    Pedestrian::Pavement across;
    std::shared_ptr<const game::Sidewalks> sidewalks;
    Vector3 kerb, far;
};

TEST_F(CrossingTest, WaitsForAGapCrossesAndWalksOnRoundTheNextBlock) {
    // The avenue's lanes: north-bound 3.6 m out from the kerb, south-bound 10.6 m.
    constexpr float kNear = -3.6f, kFar = -10.6f;
    struct Case {
        const char* what;
        bool car;
        Vector3 from;      // the car's start, from the kerb (z north along the avenue)
        Vector3 velocity;  // m/s
        double notBefore;  // seconds at the kerb before it sets off, at least
        double by;         // and at most
    };
    const Case cases[] = {
        {"an empty avenue", false, {}, {}, 0, 0.15},
        {"a car due in 2.5 s", true, {kNear, 0.8f, -30}, {0, 0, 12}, 2.4, 3.3},
        {"a car due on the far lane", true, {kFar, 0.8f, 30}, {0, 0, -12}, 2.4, 3.3},
        {"a car due in 8 s", true, {kNear, 0.8f, -40}, {0, 0, 5}, 0, 0.15},
        {"a car standing for it", true, {kNear, 0.8f, -5}, {}, 0, 0.15},
        {"a car creeping past the crossing", true, {kNear, 0.8f, -3}, {0, 0, 1}, 8.5, 9.5},
        {"a car driving away", true, {kNear, 0.8f, 8}, {0, 0, 12}, 0, 0.15},
        {"a car on the cross street", true, {-10, 0.8f, 10}, {-12, 0, 0}, 0, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toKerb();
        Rigidbody* car = c.car ? &body(kerb + c.from, c.velocity) : nullptr;
        double waited = 0;
        while (walker->state() == State::WaitingToCross && waited < c.by + 1) {
            game.step(1);
            waited += HeadlessGame::kFrameTime;
        }
        EXPECT_GE(waited, c.notBefore);
        EXPECT_LE(waited, c.by);
        ASSERT_EQ(walker->state(), State::Crossing);
        EXPECT_EQ(Traffic::of(game.engine()).walkers().size(), 1u) << "out on the road";
        // Over at a brisk walk, straight, to the far kerb's pavement.
        bool straight = true, clear = true;
        for (int i = 0; i < 60 * 15 && walker->state() == State::Crossing; ++i) {
            game.step(1);
            straight = straight && std::abs(at().z - kerb.z) < 0.5f;
            if (car && std::abs(at().x - car->position().x) < 0.95f + 0.3f &&
                std::abs(at().z - car->position().z) < 2.2f + 0.3f)
                clear = false;
        }
        EXPECT_TRUE(straight);
        EXPECT_TRUE(clear) << "never met the car";
        EXPECT_EQ(walker->state(), State::Walking);
        EXPECT_LT(Vector3::distance(at(), far), 0.6f);
        EXPECT_TRUE(Traffic::of(game.engine()).walkers().empty()) << "off the road";
        EXPECT_EQ(walker->ring, 1);
        EXPECT_EQ(walker->pavement.centre, across.centre);
        // On round the west block: to its north-east corner, then south (clockwise).
        game.runFor(3);
        EXPECT_TRUE(across.contains(at(), 0.3f));
        EXPECT_EQ(walker->nextCorner, 1);
        EXPECT_LT(at().z, kerb.z - 0.3f);
        if (car) game.world().destroy(car->gameObject());
    }
}

TEST_F(CrossingTest, KeptWaitingItWalksOnRoundItsBlock) {
    // A car up the avenue's near lane every two seconds, the first due at the crossing in
    // 2.5 s, the last after the walker has given up.
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 11; ++i)
        cars.push_back(&body(kerb + Vector3{-3.6f, 0.8f, -30.0f - 24.0f * i}, {0, 0, 12}));
    game.runFor(Pedestrian::kGiveUpSeconds - 0.3);
    EXPECT_EQ(walker->state(), State::WaitingToCross);
    EXPECT_LT(Vector3::distance(at(), kerb), 0.5f);
    game.runFor(0.5);
    EXPECT_EQ(walker->state(), State::Walking);
    EXPECT_EQ(walker->ring, 0);
    game.runFor(2);
    EXPECT_TRUE(ring.contains(at(), 0.3f));
    EXPECT_GT(at().x, kerb.x + 1) << "east along the block's north side";
    for (Rigidbody* car : cars)
        game.world().destroy(car->gameObject());
}

TEST_F(CrossingTest, ACarComingAtItOnTheRoadSendsItToTheKerbOnItsSide) {
    struct Case {
        const char* what;
        double out;   // seconds on the road before the car shows
        float lane;   // the car's x from the kerb
        float z, vz;  // its start from the crossing, and speed
        bool back;    // it goes back to the kerb it came from
    };
    const Case cases[] = {
        {"out 2 m, a car on the near lane", 1.2, -3.6f, -25, 14, true},
        {"out 2 m, a car on the far lane", 1.2, -10.6f, 25, -14, false},
        {"half-way, a car on the near lane", 6, -3.6f, -25, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toKerb();
        game.runFor(0.2);
        ASSERT_EQ(walker->state(), State::Crossing);
        game.runFor(c.out);
        Rigidbody& car = body(kerb + Vector3{c.lane, 0.8f, c.z}, {0, 0, c.vz});
        bool clear = true;
        for (int i = 0; i < 60 * 4; ++i) {
            game.step(1);
            if (std::abs(at().x - car.position().x) < 1.2f &&
                std::abs(at().z - car.position().z) < 2.5f)
                clear = false;
        }
        EXPECT_TRUE(clear);
        game.runFor(8);
        EXPECT_EQ(walker->state(), State::Walking);
        EXPECT_EQ(walker->ring, c.back ? 0 : 1);
        EXPECT_TRUE((c.back ? ring : across).contains(at(), 0.2f));
        game.world().destroy(car.gameObject());
    }
}

// Run into by a vehicle: knocked aside out of its way, down, up and off.
TEST_F(PedestrianTest, AVehicleRunningIntoItKnocksItAsideAndNeverThroughIt) {
    struct Case {
        const char* what;
        float x, z, vx, vz;  // the vehicle's start from it and velocity
        const char* tag;
        bool knocked;
        bool crash;           // the screen cracks and the street hears it
        float y = 0.8f;       // the vehicle's middle over its feet
        float fromWalls = 3;  // where it walks: metres from the buildings' walls
    };
    const Case cases[] = {
        {"the player's car head-on", 0, 5, 0, -15, "Player", true, true},
        {"the player's car from the road", -5, 0, 15, 0, "Player", true, true},
        {"the player's motorbike, a glancing blow", 1, 5, 0, -12, "MotorCycle", true, true},
        {"a traffic car", 0, 5, 0, -15, "TrafficCars", true, false},
        {"a car nudging it at walking pace", 0, 2.7f, 0, -0.8f, "Player", false, false},
        // Thrown toward the buildings from beside them: it gets up on the pavement, not in a
        // wall.
        {"the player's car by the walls", -0.6f, 5, 0, -15, "Player", true, true, 0.8f, 1.2f},
        // A vehicle passing over its head (off a ramp, a helicopter low over the street) does
        // not touch it; one just low enough does.
        {"a vehicle gliding 2.8 m over its head", 0, 1, 0, -1.5f, "Player", false, false, 2.8f},
        {"a vehicle gliding 2 m over its head", 0, 1, 0, -1.5f, "Player", true, true, 2},
    };
    GameplayEvents& events = GameplayEvents::of(game.engine());
    const Vector3 usual = start;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The west pavement's walls stand 6 m in from its kerb.
        start = usual + Vector3{3 - c.fromWalls, 0, 0};
        place();
        auto* crash = walker->getComponent<game::EmojiTrue>();
        ASSERT_NE(crash, nullptr);
        int heard = 0;
        game::EventSubscriptions listen;
        listen.on<game::StreetCrash>(events, events.streetCrash, [&](const game::StreetCrash& e) {
            EXPECT_EQ(e.object.get(), &walker->gameObject());
            ++heard;
        });
        const Vector3 p0 = at();
        // Nothing in the way: it keeps on when the pedestrian has gone.
        const Vector3 velocity{c.vx, 0, c.vz};
        Rigidbody& car = body(p0 + Vector3{c.x, c.y, c.z}, velocity);
        car.setRotation(Quaternion::lookRotation(velocity));
        car.gameObject().setTag(c.tag);
        bool knocked = false, inside = false, lay = false, face = false;
        double downFor = 0;
        for (int i = 0; i < 60 * 2; ++i) {
            game.step(1);
            knocked = knocked || walker->state() == State::Knocked;
            lay = lay || walker->lying();
            face = face || walker->emojiShown() >= 0;
            if (walker->lying()) downFor += HeadlessGame::kFrameTime;
            const Vector3 local = car.transform().inverseTransformPoint(at());
            // The body's middle never inside a vehicle on the ground (a little slack for a
            // frame's move).
            if (std::abs(local.x) < 0.95f && std::abs(local.z) < 2.2f - 0.1f &&
                std::abs(local.y) < 1.2f)
                inside = true;
        }
        EXPECT_EQ(knocked, c.knocked);
        EXPECT_FALSE(inside);
        EXPECT_EQ(lay, c.knocked);
        EXPECT_EQ(face, c.knocked);
        EXPECT_EQ(heard, c.crash ? 1 : 0);
        if (c.knocked) {
            EXPECT_GT(downFor, 1.2);
            game.runFor(1);
            EXPECT_FALSE(walker->lying());
            EXPECT_EQ(walker->state(), State::Hurrying) << "up and off";
            EXPECT_NEAR(walker->transform().up().y, 1, 1e-3f) << "upright";
            EXPECT_TRUE(agent().isOnNavMesh());
            EXPECT_TRUE(ring.contains(at())) << "up on the pavement, " << at().x - line;
            EXPECT_NEAR(at().y, p0.y, 0.02f) << "on the ground it walked on";
            // And it hurries off along the pavement.
            const Vector3 up = at();
            game.runFor(0.5);
            EXPECT_GT(Vector3::distance(at(), up), 1);
        }
        game.world().destroy(car.gameObject());
        game.runFor(3);
    }
    start = usual;
}

}  // namespace
}  // namespace bl::test
