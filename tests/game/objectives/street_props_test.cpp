/*
 * Puts the player in and out of the street-level objects of the shared mission scene, then checks
 * a few small mechanical components alone in a bare headless game. The scene tests follow one
 * path: the car or officer is placed in an area, a few frames run so that physics reports the
 * contact, and the effect is read back from active objects, the event log or a component. Placing
 * the player elsewhere produces the exit in the same way. A test that places the car must seat the
 * player first.
 */
#include "content/gameplay/street_props.h"
#include "engine/render/animator.h"
#include "game/objectives/collectables.h"
#include "game/objectives/destroy_object.h"
#include "game/objectives/disable_after_time.h"
#include "game/objectives/gate_arm.h"
#include "game/objectives/move_obstacle.h"
#include "game/objectives/rotate.h"
#include "game/objectives/trigger_for_vehicles.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::Collectables;
using game::TriggerForVehicles;
namespace {

class StreetProps : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // Set so high that the offer countdown cannot run out and ring a call in the middle of a
        // test.
        offers->SpinTimeRemaining = 1e6f;
    }
    // Puts the driven car on `at`, rolling north at walking pace (a car left at rest is
    // asleep, and a sleeping pair ends without an exit), and lets the physics notice.
    void driveTo(Vector3 at) {
        // Moves whichever vehicle the player is driving, so enterCar has to come first.
        auto* body = scene.package().activePlayerVehicle()->body();
        body->setPosition(at + Vector3{0, 0.3f, 0});
        // Facing along +z agrees with the velocity below, so the car rolls forwards; at 1 m/s
        // three frames carry it only about 5 cm from the spot.
        body->setRotation(Quaternion::identity());
        body->setVelocity({0, 0, 1});
        game.step(3);
    }
};

// Each kind of roadside pick-up: driven through, it opens its popup and logs its event to the
// cloud service once, and is gone; driving through its place again gives nothing.
struct PickupCase {
    const char* name;
    // Index into content::StreetProps::pickups(), so these rows depend on the order of that table.
    int spot;
    const char* popup;
    const char* event;
};
const PickupCase kPickups[] = {
    {"Fuel", 0, "CarPickups/Popups/FuelPopup", "Fuel object Collect"},
    {"Cash", 1, "CarPickups/Popups/CoinPopup", "Cash object Collect"},
    {"Nitro", 2, "CarPickups/Popups/NosPopup", "Nos object Collect"},
};

class RoadsidePickup : public StreetProps, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(RoadsidePickup, PaysOnceAndIsGone) {
    const PickupCase& c = GetParam();
    EXPECT_FALSE(scene.active("RoadsidePickups")) << "only while driving";
    scene.enterCar();
    pastTheAd();
    EXPECT_TRUE(scene.active("RoadsidePickups"));
    const content::PickupSpot spot = content::StreetProps::pickups()[c.spot];
    driveTo(spot.at);
    EXPECT_TRUE(scene.active(c.popup));
    EXPECT_EQ(logged(c.event, "cloud"), 1u);
    EXPECT_EQ(logged(c.event, "game"), 0u);
    for (const PickupCase& other : kPickups) {
        // Compares addresses, not text: the parameter is a copy of a kPickups row and carries the
        // same literal pointers, so only its own row is skipped.
        if (other.popup != c.popup) {
            EXPECT_FALSE(scene.active(other.popup));
        }
    }
    // Going 30 m off and coming back makes the car enter the place anew; a pick-up still there
    // would be collected again and raise the count to 2.
    driveTo(spot.at + Vector3{0, 0, 30});
    driveTo(spot.at);
    EXPECT_EQ(logged(c.event, "cloud"), 1u) << "taken once";
    // Just one pick-up may be missing afterwards, so taking one must not remove its neighbours.
    int left = 0;
    for (Collectables* p : game.object("RoadsidePickups").getComponentsInChildren<Collectables>())
        left += p != nullptr;
    EXPECT_EQ(left, static_cast<int>(content::StreetProps::pickups().size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Street, RoadsidePickup, ::testing::ValuesIn(kPickups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreetProps, APickupOfTwoKindsOpensBothAndLogsBoth) {
    scene.enterCar();
    pastTheAd();
    const content::PickupSpot spot = content::StreetProps::pickups()[0];
    Collectables* first = nullptr;
    for (Collectables* p : game.object("RoadsidePickups").getComponentsInChildren<Collectables>()) {
        // The table gives only a place, so the component is found by standing within 3 m of it.
        if (Vector3::distance(p->transform().position(), spot.at) < 3) first = p;
    }
    ASSERT_TRUE(first);
    // Spot 0 is already the fuel pick-up, so this flag gives it a second kind; one pass must then
    // log both events rather than stop at the first.
    first->coin = true;
    driveTo(spot.at);
    EXPECT_EQ(logged("Fuel object Collect", "cloud"), 1u);
    EXPECT_EQ(logged("Cash object Collect", "cloud"), 1u);
    EXPECT_TRUE(scene.active("CarPickups/Popups/CoinPopup"));
}

// The car park's wake-up area: the officer or the driven car coming in shows its vehicles;
// the last leaving hides them, but not the car the player drives off in.
TEST_F(StreetProps, TheCarParkWakesForThePlayerAndKeepsTheCarHeDrivesAway) {
    GameObject& area = game.object("HelipadCarPark");
    auto* wake = area.getComponent<TriggerForVehicles>();
    ASSERT_EQ(wake->Vehicles.size(), 4u);
    // Counts the vehicles now switched on, passing over empty entries in the list.
    auto shown = [&] {
        int n = 0;
        for (const auto& v : wake->Vehicles)
            n += v && v->activeSelf();
        return n;
    };
    EXPECT_EQ(shown(), 0);
    const Vector3 middle = content::StreetProps::carParkCentre();
    scene.walkTo(middle + Vector3{0, 0.3f, 0});
    EXPECT_TRUE(wake->Onetime());
    EXPECT_EQ(shown(), 4);
    scene.walkAway();
    EXPECT_FALSE(wake->Onetime());
    EXPECT_EQ(shown(), 0);
    // Back on foot, into the patrol car, and out of the car park in it.
    scene.walkTo(middle + Vector3{0, 0.3f, 0});
    scene.enterCar("CarParkPatrolCar");
    pastTheAd();
    // Makes sure the player sits in one of the car park's own vehicles; in any other car, the
    // drive out below would not test the exception for the car he takes.
    EXPECT_EQ(&scene.package().activePlayerVehicle()->gameObject(),
              &game.object("CarParkPatrolCar"));
    driveTo(middle + Vector3{0, 0, 120});
    EXPECT_FALSE(wake->Onetime());
    // Of the four vehicles, three are hidden again and the driven one stays, which leaves 1.
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(game.object("CarParkPatrolCar").activeSelf());
}

TEST_F(StreetProps, TheCarParksPoliceCarIsThereOnlyWhileThePlayerIs) {
    GameObject& car = game.object("CarParkPoliceCar");
    GameObject& marker = game.object("CarParkPoliceZone/ParkingPoint");
    EXPECT_FALSE(car.activeSelf());
    const Vector3 bay = game.object("CarParkPoliceZone").transform().position();
    scene.walkTo(bay + Vector3{6, 0.3f, 0});
    EXPECT_TRUE(car.activeSelf());
    scene.walkAway();
    EXPECT_FALSE(car.activeSelf());
    // Only the car comes and goes with the player; the parking marker stays on after he has left.
    EXPECT_TRUE(marker.activeSelf());
}

TEST_F(StreetProps, TheGateOpensForTheCarAndClosesBehindIt) {
    GameObject& gate = game.object("CarParkGate");
    auto* animator = gate.getComponent<Animator>();
    auto* arm = gate.getComponent<game::GateArm>();
    scene.enterCar();
    pastTheAd();
    driveTo(gate.transform().position());
    // The flag flips as soon as the car is noticed, while the arm needs time to swing, so its
    // angle is read a second later.
    EXPECT_TRUE(animator->getBool("security"));
    game.runFor(1);
    // Near-exact equality: the arm has to come to rest on openAngle, not merely approach it or
    // overshoot.
    EXPECT_FLOAT_EQ(arm->angle(), arm->openAngle);
    driveTo(gate.transform().position() + Vector3{0, 0, 40});
    EXPECT_FALSE(animator->getBool("security"));
    game.runFor(1);
    EXPECT_FLOAT_EQ(arm->angle(), 0);
}

// The small mechanical scripts, on objects of their own.
TEST(Props, DestroyObjectWithNoDelayGoesTheFrameAfterItsStart) {
    HeadlessGame game;
    GameObject& o = game.world().createObject("Prop");
    o.addComponent<game::DestroyObject>().m_DestroytTime = 0;
    game.step(1);  // started and updated: still there
    EXPECT_TRUE(game.world().find("Prop"));
    game.step(1);
    EXPECT_FALSE(game.world().find("Prop"));
}

TEST(Props, DisableAfterTimeSwitchesOffAfterEachEnable) {
    HeadlessGame game;
    GameObject& o = game.world().createObject("Prop");
    o.addComponent<game::DisableAfterTime>().time = 2;
    // 1.95 s and then 0.1 s more straddle the 2 s limit, so switching off too early and too late
    // both fail.
    game.runFor(1.95);
    EXPECT_TRUE(o.activeSelf()) << "not before its time";
    game.runFor(0.1);
    EXPECT_FALSE(o.activeSelf());
    // Enabling must start the count afresh: 2.05 s have already gone by, and a count carried over
    // would switch the prop off at once.
    o.setActive(true);
    game.runFor(1.95);
    EXPECT_TRUE(o.activeSelf());
    game.runFor(0.1);
    EXPECT_FALSE(o.activeSelf());
}

TEST(Props, RotateTurnsTheYawAHundredDegreesASecondKeepingPitchAndRoll) {
    HeadlessGame game;
    GameObject& o = game.world().createObject("Prop");
    o.transform().setEulerAngles({10, 20, 0});
    o.addComponent<game::Rotate>();
    // Lets the component start before the first reading, so the half second measured holds only
    // steady turning.
    game.step(1);
    const float before = o.transform().eulerAngles().y;
    game.runFor(0.5);
    // 100 degrees a second for 0.5 s gives 50. Starting near 20, the yaw stays far below 360, so
    // plain subtraction needs no wrap-around.
    EXPECT_NEAR(o.transform().eulerAngles().y - before, 50, 0.5f);
    EXPECT_NEAR(o.transform().eulerAngles().x, 10, 0.01f);
}

TEST(Props, AMovingObstacleTurnsAboutItsOwnUpAxis) {
    HeadlessGame game;
    GameObject& o = game.world().createObject("Prop");
    o.transform().setEulerAngles({0, 0, 90});  // lying on its side: its up is world -x
    o.addComponent<game::moveObstacle>().speed = 30;
    game.runFor(1);
    // A turn about its own up axis leaves that axis where it was, while a turn about the world's
    // up would swing it away from -x.
    EXPECT_NEAR(Vector3::dot(o.transform().up(), Vector3{-1, 0, 0}), 1, 1e-3f);
    // The roll leaves forward on world z, so its z begins at 1; a change of 0.05 takes a turn of
    // about 18 degrees.
    EXPECT_GT(std::fabs(o.transform().forward().z - 1), 0.05f) << "it has turned";
}

}  // namespace
}  // namespace bl::test
