/*
 * Plays out how a car chase ends in an arrest: time spent near the getaway car fills a meter, and
 * ten seconds of it, or a road block, ends the mission. The fixture enters the player's car,
 * accepts mission 6 and freezes the getaway car, so the tests alone set the distance. Deadlines
 * are checked just before and just after, so the run lengths within a test depend on each other.
 */
#include "game/objectives/parking_andchasing.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "packages/carphysics/car_controller.h"
#include "packages/minimap/minimap_route.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {

using game::ParkingAndchasing;
namespace {

// The steps are at 0.33 and 0.66: 0.329 is still red, while 0.33 is already yellow.
TEST(ArrestMeter, ColoursByFillWithTheLaterColourAtTheBorders) {
    struct Case {
        float fill;
        Color colour;
    };
    const Color red{1, 0, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1}, green{0, 1, 0, 1};
    const Case cases[] = {{0, red},       {0.329f, red}, {0.33f, yellow}, {0.5f, yellow},
                          {0.66f, green}, {0.9f, green}, {1, green}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParkingAndchasing::colourAt(c.fill), c.colour) << c.fill;
    }
}

// The drug-person chase with the getaway car held still where it is, and the player's car
// put beside it or away from it.
class ArrestZone : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        scene.enterCar();
        pastTheAd();
        acceptMission(6);
        runGameTime(5.1);
        car = getaway();
        // A fatal failure in SetUp keeps the test body from running, so the tests use car without
        // a null check.
        ASSERT_NE(car, nullptr);
        // Kinematic keeps physics from moving the car and the disabled controller keeps it from
        // driving; otherwise the gap set by putPlayer would change as time runs.
        car->getComponent<Rigidbody>()->setIsKinematic(true);
        car->getComponent<carphysics::CarController>()->setEnabled(false);
        chase = car->getComponent<ParkingAndchasing>();
        player = &scene.package().activePlayerVehicle()->gameObject();
    }
    // The player's car `metres` behind the getaway car, standing.
    void putPlayer(float metres) {
        auto* body = player->getComponent<Rigidbody>();
        body->setPosition(car->transform().position() - car->transform().forward() * metres +
                          Vector3{0, 0.3f, 0});
        body->setRotation(car->transform().rotation());
        // A moved body keeps its old motion, so without this the car would roll off the spot.
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    float fill() { return game.fill("MissionHud/Arrests/Back/Arrest"); }

    GameObject* car = nullptr;
    GameObject* player = nullptr;
    ParkingAndchasing* chase = nullptr;
};

TEST_F(ArrestZone, TimeInsideAddsUpAcrossStaysToTheArrest) {
    putPlayer(9);
    runGameTime(6);
    EXPECT_NEAR(fill(), 0.6f, 0.03f);
    EXPECT_NEAR(chase->timeInsideTrigger(), 6, 0.05);
    putPlayer(80);
    runGameTime(3);
    EXPECT_NEAR(chase->timeInsideTrigger(), 6, 0.05) << "leaving keeps the time";
    EXPECT_TRUE(gc->PlayingMission);
    putPlayer(9);
    // 6 s from the first stay and 3.8 s now make 9.8 s, and the next 0.4 s crosses ten. Had
    // leaving reset the time, no arrest would come here.
    runGameTime(3.8);
    EXPECT_FALSE(cut->playing()) << "not before ten seconds inside";
    EXPECT_TRUE(gc->PlayingMission);
    runGameTime(0.4);
    EXPECT_TRUE(game.logged("Complete"));
    EXPECT_TRUE(cut->playing());
    EXPECT_FALSE(gc->PlayingMission);
    EXPECT_FALSE(gc->Route->isShowing());
    // The arrest scene: the transition, then the staged shot 1.2 s on, and the mission's end
    // 8.2 s after the arrest.
    EXPECT_TRUE(scene.active("TransitionPanel"));
    runGameTime(1.3);
    EXPECT_FALSE(scene.active("TransitionPanel"));
    EXPECT_TRUE(scene.active("EndScenes/EndScene6"));
    EXPECT_FALSE(scene.active("VehicleHud/RccCanvas"));
    EXPECT_FALSE(scene.active("MissionHud/Arrests"));
    EXPECT_FALSE(gc->CurrentLevelClone);
    EXPECT_EQ(coins(), 0);
    // 1.3 s and 6.7 s make 8.0 s since the arrest was seen; the 0.3 s after that carries the clock
    // past the payout.
    runGameTime(6.7);
    EXPECT_EQ(coins(), 0) << "not before the scene has played";
    runGameTime(0.3);
    EXPECT_EQ(coins(), 1000);
    EXPECT_FALSE(scene.active("EndScenes/EndScene6"));
    EXPECT_TRUE(scene.active("MissionResults/ArrestedText"));
    EXPECT_TRUE(scene.active("VehicleHud/RccCanvas"));
    EXPECT_FALSE(scene.active("EscortHelicopter"));
}

TEST_F(ArrestZone, ARoadBlockStopsTheCarAndArrestsThreeSecondsLater) {
    GameObject& block = game.world().createObject("RoadBlock");
    block.setTag("Enemy");
    chase->WayPoint->getComponent<Rigidbody>()->setIsKinematic(false);
    // Both handlers are called directly, so the result does not hang on two bodies really meeting
    // in the physics.
    chase->onTriggerEnter(*player->getComponent<Collider>());
    Collision hit;
    hit.gameObject = &block;
    chase->onCollisionEnter(hit);
    EXPECT_TRUE(car->getComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(car->getComponent<carphysics::CarController>()->enabled());
    EXPECT_FLOAT_EQ(fill(), 1);
    runGameTime(2.9);
    EXPECT_FALSE(cut->playing());
    runGameTime(0.2);
    EXPECT_TRUE(cut->playing());
    EXPECT_FALSE(gc->PlayingMission);
    // A second block does nothing more.
    chase->onCollisionEnter(hit);
    // This ending does not write the Complete log line that the timed arrest writes.
    runGameTime(4);
    EXPECT_EQ(game.loggedCount("Complete"), 0u);
}

}  // namespace
}  // namespace bl::test
