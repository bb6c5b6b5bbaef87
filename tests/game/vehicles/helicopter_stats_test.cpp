/*
 * Checks the height readout and the crash damage of the helicopter in small worlds built by hand.
 * The height cases place a kinematic helicopter at a known distance over a flat floor, step twice
 * and read the rounded whole number. The crash cases skip the physics and hand contacts straight
 * to onCollisionEnter, so speed, occupancy and throttle can be varied one at a time. Each case
 * owns its HeadlessGame, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "tests/support/headless_game.h"

namespace bl::test {

using game::HelicopterStats;
namespace {

struct Height {
    const char* name;
    float above;  // metres above the ground
    int reads;
};

void PrintTo(const Height& h, std::ostream* os) {
    *os << h.name;
}

// A helicopter (with a body and a skid volume of its own) over a flat ground whose top is at 0.
class HeightOverGround : public ::testing::TestWithParam<Height> {
  protected:
    // The hull's bottom lies at the object's origin (centre 1, half height 1), so the height of
    // `at` is the true gap to the floor. Pass false for `ground` to leave nothing below.
    HelicopterStats& helicopter(Vector3 at, bool ground = true) {
        World& w = game.world();
        if (ground) {
            auto& floor = w.createObject("Ground").addComponent<BoxCollider>();
            floor.setSize({200, 2, 200});
            // Two metres thick and centred at -1, which puts the top at 0.
            floor.setCenter({0, -1, 0});
        }
        GameObject& heli = w.createObject("Helicopter");
        heli.transform().setPosition(at);
        auto& hull = heli.addComponent<BoxCollider>();
        hull.setSize({2, 2, 6});
        hull.setCenter({0, 1, 0});
        // Kinematic, so gravity cannot move it and the distance stays exact while the game steps.
        heli.addComponent<Rigidbody>().setIsKinematic(true);
        GameObject& skids = w.createObject("Skids", &heli.transform());
        auto& volume = skids.addComponent<BoxCollider>();
        volume.setSize({4, 1, 6});
        volume.setCenter({0, -0.4f, 0});
        // This volume reaches from 0.9 below the origin to 0.1 above it, in the way of a look
        // straight down. The readout must pass through it: measured to the skids, the height would
        // be wrong at every altitude.
        volume.setIsTrigger(true);
        return heli.addComponent<HelicopterStats>();
    }
    HeadlessGame game;
};

TEST_P(HeightOverGround, IsTheDistanceDownRoundedHalvesToEven) {
    const Height& h = GetParam();
    HelicopterStats& stats = helicopter({0, h.above, 0});
    game.step(2);
    EXPECT_EQ(stats.HelicopterHeightRayInt, h.reads);
}

// 8.5 and 9.5 are exact in binary, so they are real ties. Together they tell rounding to even (8
// and 10) from rounding up (9 and 10) and from cutting off (8 and 9).
INSTANTIATE_TEST_SUITE_P(Vehicles, HeightOverGround,
                         ::testing::Values(Height{"OnTheGround", 0.01f, 0},
                                           Height{"EightAndAQuarter", 8.25f, 8},
                                           Height{"EightAndAHalfRoundsToEight", 8.5f, 8},
                                           Height{"NineAndAHalfRoundsToTen", 9.5f, 10},
                                           Height{"HighUp", 420.2f, 420}),
                         [](const auto& info) { return std::string(info.param.name); });

// TEST_F works on this parameterised fixture as long as the body never calls GetParam().
TEST_F(HeightOverGround, NothingBelowWithinAKilometreReadsMinusOne) {
    HelicopterStats& stats = helicopter({0, 50, 0}, false);
    game.step(2);
    EXPECT_EQ(stats.HelicopterHeightRayInt, -1);
}

TEST_F(HeightOverGround, SetWhenItWakes) {
    HelicopterStats& stats = helicopter({0, 5, 0});
    // No step has run yet, so the instance must be set as soon as the component is added.
    EXPECT_EQ(HelicopterStats::instancce, &stats);
    // `stats` refers to the destroyed component from the next step on and must not be used after
    // it.
    game.world().destroy(stats.gameObject());
    game.step(1);
    EXPECT_EQ(HelicopterStats::instancce, nullptr);
}

// A contact costs health only when it is a crash: fast enough, with the officer aboard and the
// throttle high; once, until a trigger volume is left.
struct Knock {
    const char* name;
    float speed;  // m/s into the contact
    bool aboard;
    float throttle;  // EffectiveHeight
    // A crash costs 10, so 90 after two contacts means that just the first one counted.
    float healthAfterTwo;
};

void PrintTo(const Knock& k, std::ostream* os) {
    *os << k.name;
}

class Knocks : public ::testing::TestWithParam<Knock> {};

TEST_P(Knocks, CostHealthOnlyAsACrash) {
    const Knock& k = GetParam();
    HeadlessGame game;
    World& w = game.world();
    auto& gc = w.createObject("GameController").addComponent<game::GameController>();
    gc.mode = k.aboard ? game::VehicleMode::Helicopter : game::VehicleMode::OnFoot;
    GameObject& heli = w.createObject("Helicopter");
    auto& flight = heli.addComponent<game::HelicopterController>();
    auto& stats = heli.addComponent<HelicopterStats>();
    game.step(1);
    // Written after the first step, so nothing that step does to the field can reach the contacts.
    flight.EffectiveHeight = k.throttle;
    Collision c;
    c.relativeVelocity = {0, -k.speed, 0};
    stats.onCollisionEnter(c);
    stats.onCollisionEnter(c);
    EXPECT_FLOAT_EQ(stats.HeliCurrentHealth, k.healthAfterTwo) << "the second waits for a trigger";
}

// Each row after the first changes one condition of the crash. 2.5 m/s counts and 2.4 does not; a
// throttle of 100 counts and 50 does not.
INSTANTIATE_TEST_SUITE_P(Vehicles, Knocks,
                         ::testing::Values(Knock{"ACrash", 6, true, 100, 90},
                                           Knock{"JustFastEnough", 2.5f, true, 100, 90},
                                           Knock{"RockingOnTheSkids", 0.2f, true, 100, 100},
                                           Knock{"JustTooSlow", 2.4f, true, 100, 100},
                                           Knock{"NobodyAboard", 6, false, 100, 100},
                                           Knock{"ThrottleLow", 6, true, 50, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
