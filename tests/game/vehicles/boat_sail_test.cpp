/*
 * The cases board a police boat, move it to open water and drive it through input axes and keys,
 * then read the outcome from its controller, tank, gun and HUD text. One fixture does the boarding
 * and keeps the boat's components for the bodies that follow. Steering is checked by a table of
 * stick positions, and missiles by a table of ranges and bearings. Input only takes effect as the
 * game is stepped, so each case sets its state, steps the game and compares with values noted
 * beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/gun_controller.h"
#include "game/vehicles/missile_script.h"
#include "tests/game/vehicles/ride_fixture.h"

namespace bl::test {
namespace {

// A police boat sailed from the quay by keyboard axes.
class BoatSail : public RideTest {
  protected:
    // The base fixture has to be up before anyone can board, and the InBoat check comes before
    // MyActiveBoat is dereferenced. A fatal failure here makes GoogleTest skip the test body, so
    // the cases use the three pointers without checking them again.
    void SetUp() override {
        RideTest::SetUp();
        board("BoatDock2", "EnterBoatButton");
        ASSERT_TRUE(gc->InBoat());
        boat = gc->MyActiveBoat->getComponent<BoatController>();
        tank = gc->MyActiveBoat->getComponent<Gasoline>();
        gun = gc->MyActiveBoat->getComponent<GunController>();
        // Out of the berth into open water, pointing up the harbour along its west quay, with
        // the enemy boats held back (a case that fights one lets it out).
        for (EnemyAI* e : game.world().findObjectsOfType<EnemyAI>()) {
            // Inactive from here on, which is why the cases that want a gunboat later search with
            // the argument true.
            if (e->set == WeaponSet::Boat) e->gameObject().setActive(false);
        }
        Rigidbody& body = *gc->MyActiveBoat->getComponent<Rigidbody>();
        const Vector3 lane = content::CityLayout::harbourMin() + Vector3{30, 0, 60};
        // Only x and z move; the height is kept from the body so that the boat stays at the level
        // it was floating at.
        body.setPosition({lane.x, body.position().y, lane.z});
        body.setRotation(Quaternion::identity());
        // Half a second to settle after the jump, before any case takes its starting heading and
        // fuel.
        game.runFor(0.5);
    }
    float heading() const { return boat->transform().eulerAngles().y; }
    // Signed shortest turn in degrees, at least -180 and below 180, so that crossing north does
    // not read as almost a full circle. From 350 to 10: 10 - 350 + 540 = 200, less 180 gives 20 to
    // the right. From 10 to 350: 880 wraps to 160, giving -20. The 540 is 360 + 180 and keeps the
    // argument of fmod positive for headings from 0 to 360.
    static float turned(float from, float to) {
        float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
        return d;
    }
    // Borrowed from the active boat and not owned; null until SetUp has found them.
    BoatController* boat = nullptr;
    Gasoline* tank = nullptr;
    GunController* gun = nullptr;
};

struct SailCase {
    const char* name;
    float ahead;  // "Vertical" held
    float side;   // "Horizontal" held
    double seconds;
    // Both pairs of limits are inclusive. The speed is the one at the end of the run, not an
    // average.
    float minKmh, maxKmh;
    float minTurn, maxTurn;  // degrees, right positive
    float fuelUsed;          // of 100
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failure would show the raw bytes of the case.
void PrintTo(const SailCase& c, std::ostream* os) {
    *os << c.name;
}

class BoatSteering : public BoatSail, public ::testing::WithParamInterface<SailCase> {};

TEST_P(BoatSteering, TheSticksPushAndTurnItAndTheThrustBurnsFuel) {
    const SailCase& c = GetParam();
    const float h0 = heading();
    const float fuel0 = tank->CurrentFuel;
    Input& in = game.engine().input();
    in.setAxis("Vertical", c.ahead);
    in.setAxis("Horizontal", c.side);
    game.runFor(c.seconds);
    // An axis keeps its value until it is set again. No step runs between this release and the
    // readings below, so they describe the boat as the held sticks left it.
    in.setAxis("Vertical", 0);
    in.setAxis("Horizontal", 0);
    const float kmh = boat->CurrentSpeed();
    EXPECT_GE(kmh, c.minKmh);
    EXPECT_LE(kmh, c.maxKmh);
    const float turn = turned(h0, heading());
    EXPECT_GE(turn, c.minTurn);
    EXPECT_LE(turn, c.maxTurn);
    // The expected fuel works out at half a unit a second at full throttle, in proportion to the
    // stick: 8 s at 1 burns 4, and 3 s at 0.5 burns 0.75. Turning adds nothing to it.
    EXPECT_NEAR(fuel0 - tank->CurrentFuel, c.fuelUsed, 0.1f);
    game.step(1);
    EXPECT_EQ(scene.object("VehicleHud/BoatCanvas").activeInHierarchy(), true);
    // The HUD shows whole km/h, so the speed is rounded the same way. nearbyint takes halves to
    // the even number by default, 70.5 to 70, unlike a plain cast, which would cut 70.9 to 70.
    EXPECT_EQ(std::stoi(gc->MyActiveBoat->getComponent<BoatController>()->canvas->Text_Speed->text),
              static_cast<int>(std::nearbyint(boat->CurrentSpeed())));
}

// The two turning cases mirror each other, 12 to 21 degrees either way, so a bias to one side
// shows up. The lambda makes the case name part of the test name, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Boat, BoatSteering,
    ::testing::Values(SailCase{"FullAheadTopsOutAtSeventy", 1, 0, 8, 66, 72, -1, 1, 4},
                      SailCase{"HalfAheadIsSlower", 0.5f, 0, 3, 10, 45, -1, 1, 0.75f},
                      SailCase{"TurnsRightUnderWay", 1, 1, 2, 10, 72, 12, 21, 1},
                      SailCase{"TurnsLeftUnderWay", 1, -1, 2, 10, 72, -21, -12, 1},
                      SailCase{"NoTurnAtAStandstill", 0, 1, 2, 0, 1, -0.5f, 0.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoatSail, ItFiresItsGunAndAMissileAtAGunboatAndDamagesIt) {
    EnemyAI* gunboat = nullptr;
    for (EnemyAI* e : game.world().findObjectsOfType<EnemyAI>(true)) {
        if (e->set == WeaponSet::Boat && !gunboat) gunboat = e;
    }
    ASSERT_NE(gunboat, nullptr);
    EnemyAI& enemy = *gunboat;
    GameObject& target = enemy.gameObject();
    target.setActive(true);
    // A patrolling boat would leave the line of fire that is set up next.
    enemy.isPatrolling = false;
    // Forty metres off its beam, bow on.
    Rigidbody& body = *gc->MyActiveBoat->getComponent<Rigidbody>();
    // The boat goes 40 along negative x from the target, and the yaw of 90 below turns its bow
    // from z to positive x, straight at it.
    const Vector3 at = target.transform().position() + Vector3{-40, 0, 0};
    body.setPosition({at.x, body.position().y, at.z});
    body.setRotation(Quaternion::euler(0, 90, 0));
    body.setVelocity({});
    game.runFor(0.5);
    const int bullets = gun->Ammo_Machinegun, missiles = gun->Ammo_Missile;
    const int health = enemy.Health;

    tap(Key::LeftControl, 30);  // half a second of the machine gun
    EXPECT_LT(gun->Ammo_Machinegun, bullets);
    // The upper limit allows one round for each of the 30 steps held and one more.
    EXPECT_GE(gun->Ammo_Machinegun, bullets - 31);
    tap(Key::Q);
    game.step(1);  // a missile leaves as the key comes up
    EXPECT_EQ(gun->Ammo_Missile, missiles - 1);
    EXPECT_EQ(gun->canvas->Text_Ammo_Missile->text, std::to_string(missiles - 1));
    game.runFor(2);
    EXPECT_LT(enemy.Health, health - 20) << "the missile and some bullets hit it";
    EXPECT_EQ(askedAd(), std::nullopt);
}

// One missile from the boat at a gunboat lying still ahead, in open water up the harbour.
struct MissileShot {
    const char* name;
    float range;    // metres, bow to the gunboat
    float bearing;  // degrees off the bow, right positive
    bool hits;
    // For a hit this is a deadline, for a miss the length of flight that is watched.
    double within;  // seconds from the launch to the hit (or the flight watched)
};

void PrintTo(const MissileShot& c, std::ostream* os) {
    *os << c.name;
}

class BoatMissile : public BoatSail, public ::testing::WithParamInterface<MissileShot> {};

// The gunboat is pinned at a fixed spot and the player's boat is set back from it by range and
// bearing. One missile is then followed step by step until it is gone or the time is up.
TEST_P(BoatMissile, FliesLevelAndHomesOnTheHullNotTheWaterline) {
    const MissileShot& c = GetParam();
    EnemyAI* gunboat = nullptr;
    for (EnemyAI* e : game.world().findObjectsOfType<EnemyAI>(true)) {
        if (e->set == WeaponSet::Boat && !gunboat) gunboat = e;
    }
    ASSERT_NE(gunboat, nullptr);
    EnemyAI& enemy = *gunboat;
    enemy.isPatrolling = false;
    enemy.Firing_Interval = 1e6f;  // it does not answer
    const Vector3 lane = content::CityLayout::harbourMin() + Vector3{60, 0, 330};
    enemy.transform().setPosition({lane.x, enemy.transform().position().y, lane.z});
    enemy.gameObject().setActive(true);
    Rigidbody& body = *gc->MyActiveBoat->getComponent<Rigidbody>();
    const float a = c.bearing * 3.14159265f / 180;
    // The boat faces along z, so stepping back from the target by this vector puts the target at
    // the wanted bearing. For range 60 and bearing 60 the boat lies about 52 lower in x and 30
    // lower in z.
    const Vector3 from = lane - Vector3{std::sin(a), 0, std::cos(a)} * c.range;
    body.setPosition({from.x, body.position().y, from.z});
    body.setRotation(Quaternion::identity());
    body.setVelocity({});
    game.runFor(0.5);
    const int health = enemy.Health;
    const int missiles = gun->Ammo_Missile;

    tap(Key::Q);
    game.step(1);
    ASSERT_EQ(gun->Ammo_Missile, missiles - 1);
    std::vector<MissileScript*> flying;
    // Missiles are told apart by their owner's side; exactly one of the player's may be in the
    // air, or the flight followed below would be ambiguous.
    for (MissileScript* m : game.world().findObjectsOfType<MissileScript>()) {
        if (!m->isEnemyMissile) flying.push_back(m);
    }
    ASSERT_EQ(flying.size(), 1u);
    // The Ref turns false once the missile object is gone, which ends the loop and stands for the
    // hit. A plain pointer could not tell.
    Ref<GameObject> missile(&flying.front()->gameObject());
    const float launchHeight = missile->transform().position().y;
    float lowest = launchHeight;
    double flown = 0;
    while (missile && flown < c.within) {
        // Sampled before the step, because the step may remove the missile and leave no position
        // to read.
        lowest = std::min(lowest, missile->transform().position().y);
        game.step(1);
        flown += 1.0 / 60;
    }
    if (c.hits) {
        EXPECT_FALSE(missile) << "not there in " << c.within << " s";
        EXPECT_EQ(enemy.Health, health - 25) << "one missile's damage";
        EXPECT_GT(lowest, content::CityLayout::kWaterLevel + 0.3f) << "it stays over the sea";
    } else {
        // Fatal, since the height check below dereferences the missile.
        ASSERT_TRUE(missile) << "it flies on past a gunboat out of its sight";
        EXPECT_EQ(enemy.Health, health);
        EXPECT_NEAR(missile->transform().position().y, launchHeight, 0.02f) << "no falling";
    }
}

INSTANTIATE_TEST_SUITE_P(Boat, BoatMissile,
                         ::testing::Values(MissileShot{"Close", 40, 0, true, 0.6},
                                           MissileShot{"Mid", 120, 0, true, 1.3},
                                           MissileShot{"AtTheEnemiesReach", 195, 0, true, 1.9},
                                           MissileShot{"OffTheBowWithinReach", 120, 8, true, 1.4},
                                           MissileShot{"WideOfItsSight", 60, 60, false, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
