/*
 * Puts the player in the police car and checks what the game adds to the car package through its
 * hooks: drag and levelling, camera framing, air time, camera shake and the view effects of nitro
 * and spike strips. Some tests let the physics run and watch the outcome; others call the hooks
 * directly with prepared axles or collisions, to reach exact cases. Both fixtures board the car
 * before anything else, because the stats, the camera and the hooks are looked at for the car
 * being driven. Air time and the upside-down flag live in the police tools and carry over from one
 * frame to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/collision.h"
#include "game/gameplay/police_tools.h"
#include "game/vehicles/karvo_ui_controller.h"
#include "game/vehicles/stress_receiver.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_builder.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_hooks.h"
#include "packages/carphysics/car_physics.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::PlayerStats;
namespace {

// Angle in degrees between the car's up axis and the world's, whatever its heading: 0 on its
// wheels, 90 on its side, 180 on its roof. The height of a unit up vector is the cosine of that
// angle. The clamp matters because rounding can push it just past 1, where acos returns NaN and
// comparisons with it fail.
float tilt(const Transform& t) {
    return std::acos(std::clamp(t.up().y, -1.0f, 1.0f)) * mathf::rad2Deg;
}

class PoliceCarHooksInScene : public InGameplay {
  protected:
    void SetUp() override {
        InGameplay::SetUp();
        scene.enterCar();
        car = &scene.stats();
    }
    PlayerStats* car = nullptr;
};

TEST_F(PoliceCarHooksInScene, OnTheGroundTheCarTakesItsOwnDrag) {
    game.runFor(1);  // settled on its springs
    // The value is set on the stats, not on the body; the body has to take it over within three
    // frames.
    car->currentDrag = 3;
    game.step(3);
    EXPECT_FLOAT_EQ(car->Rigidbody1->drag(), 3);
}

TEST_F(PoliceCarHooksInScene, InTheAirTheCarIsLevelledTowardTheGroundBelow) {
    auto* body = car->Rigidbody1.get();
    // High enough to stay airborne for the whole test, and with no speed or spin left, so that a
    // falling tilt comes from the levelling. A pitch of 25 and a roll of 20 give cos 25 x cos 20 =
    // 0.85, a tilt of about 32 degrees; it has to drop below about 24.
    body->setPosition(body->position() + Vector3{0, 12, 0});
    body->setRotation(Quaternion::euler(25, 0, 20));
    body->setVelocity({});
    body->setAngularVelocity({});
    const float before = tilt(car->transform());
    game.step(3);
    auto* aero = car->gameObject().getComponent<carphysics::CarAerodynamics>();
    ASSERT_TRUE(aero->inAir);
    EXPECT_TRUE(car->groundHit());
    game.runFor(0.4);
    EXPECT_LT(tilt(car->transform()), before * 0.75f);
    // In the air the body's drag comes from another field than on the ground, where currentDrag
    // applies.
    EXPECT_FLOAT_EQ(body->drag(), car->temp);
}

TEST_F(PoliceCarHooksInScene, TheDrivingCameraEasesToTheCarsOwnFraming) {
    auto& camera = *scene.controller().Rcc_cam->getComponent<carphysics::CarCamera>();
    EXPECT_FLOAT_EQ(camera.tpsDistance, car->Distance);
    car->Distance = 12;
    car->Height = 5;
    game.step(1);
    // A fraction of the way each frame, not at once.
    EXPECT_GT(camera.tpsDistance, 6.5f);
    // Taking the new distance at once would give 12 after this frame. The upper bound rules that
    // out, and the four seconds below show that the camera does arrive.
    EXPECT_LT(camera.tpsDistance, 7.5f);
    game.runFor(4);
    EXPECT_NEAR(camera.tpsDistance, 12, 0.05f);
    EXPECT_NEAR(camera.tpsHeight, 5, 0.05f);
}

TEST_F(PoliceCarHooksInScene, WithNoCarToFollowTheCameraKeepsToTheLastCarBoarded) {
    auto& camera = *scene.controller().Rcc_cam->getComponent<carphysics::CarCamera>();
    // Without an active vehicle the package has nothing to hand the camera, which must hold on to
    // the boarded car rather than follow nothing.
    scene.package().setActivePlayerVehicle(nullptr);
    game.step(2);
    EXPECT_EQ(camera.following(), &scene.car());
}

}  // namespace
}  // namespace bl::test

namespace bl::test {
namespace {

class CarStunts : public InGameplay {
  protected:
    void SetUp() override {
        InGameplay::SetUp();
        scene.enterCar();
        // Lets the car settle on its springs, so that the tests begin with it at rest on the
        // ground.
        game.runFor(1);
        tools = game::PoliceTools::instance.get();
        ASSERT_NE(tools, nullptr);
        hooks = scene.package().hooks();
        shaker = gc->CarCam->gameObject().getComponent<game::StressReceiver>();
        ASSERT_NE(shaker, nullptr);
    }
    // An axle of the player's car as it read its wheels this frame.
    carphysics::CarAxle axle(bool front, bool airborne) {
        // A copy, so the grounded flags can be overridden without touching the car's own axle.
        // Index 0 is the front axle, 1 the rear.
        carphysics::CarAxle a = scene.car().axles()[front ? 0 : 1];
        a.leftGrounded = a.rightGrounded = !airborne;
        return a;
    }
    game::PoliceTools* tools = nullptr;
    carphysics::CarHooks* hooks = nullptr;
    game::StressReceiver* shaker = nullptr;
};

TEST_F(CarStunts, EachAxleStartsAndStopsAirTimeOnItsOwn) {
    // The rows are successive frames, not separate cases: the air time left by one row is the
    // starting state of the next. The expected values hold after both axles have reported.
    struct Frame {
        const char* name;
        bool frontAir, rearAir, upsideDown;
        bool inAirAfter;
        bool textShown;
    };
    const Frame frames[] = {
        {"both wheels of both axles up: flying", true, true, false, true, true},
        {"still up", true, true, false, true, true},
        {"balanced on the front wheels: the rear starts it, the front stops it", false, true, false,
         false, false},
        {"front up, rear down: flying from the front axle", true, false, false, true, true},
        {"on its roof: no air time", true, true, true, false, false},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        tools->VehicleUpsideDown = f.upsideDown;
        // Rear first, then front, and the later report decides. In the third row the raised rear
        // starts air time and the grounded front stops it; in the fourth the rear stops it and the
        // front starts it again. Swapping these two calls would swap both results.
        hooks->axleUpdated(scene.car(), axle(false, f.rearAir));
        hooks->axleUpdated(scene.car(), axle(true, f.frontAir));
        EXPECT_EQ(tools->isInAir, f.inAirAfter);
        EXPECT_EQ(tools->AirTimeTxtOBj->activeSelf(), f.textShown);
        game.step(1);
    }
    // Another car's axles never touch the player's air time.
    auto& other = *scene.object("LockedPoliceCar").getComponent<carphysics::CarController>();
    // The last row left the flag set, and that alone blocks air time. It is cleared so that it
    // cannot be the reason for the result below.
    tools->VehicleUpsideDown = false;
    hooks->axleUpdated(other, other.axles()[0]);
    EXPECT_FALSE(tools->isInAir);
}

TEST_F(CarStunts, AJumpPaysForItsAirTimeAndShakesTheCameraOnceOnLanding) {
    scene.store().setInt("JumpCar", 1);
    const int coins = scene.store().getInt("coins");
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/CarJumpButton"));
    game.runFor(0.3);
    EXPECT_TRUE(tools->isInAir);
    EXPECT_TRUE(scene.active("VehicleHud/RccCanvas/AirTime"));
    EXPECT_FLOAT_EQ(shaker->_trauma, 0) << "no shake in the air";
    // The bound of 600 frames keeps a car that never lands from hanging the test; the checks after
    // the loop then fail instead.
    for (int guard = 0; guard < 600 && tools->isInAir; ++guard)
        game.step(1);
    EXPECT_FALSE(tools->isInAir);
    EXPECT_FALSE(scene.active("VehicleHud/RccCanvas/AirTime"));
    EXPECT_GT(tools->airTimeDuration, 1.0f);
    // Two coins for a full second, with the fraction dropped before doubling: 1.7 s pays 2 and 2.3
    // s pays 4. A flight of over one second therefore pays something.
    EXPECT_EQ(scene.store().getInt("coins") - coins, 2 * static_cast<int>(tools->airTimeDuration));
    game.step(3);  // the touch-down step
    // The window tells one shake from none and from several, since repeated shakes add up while
    // the drain over three frames is small.
    EXPECT_GT(shaker->_trauma, 0.1f) << "landing shakes";
    EXPECT_LE(shaker->_trauma, 0.2f) << "once";
    // The trauma drains in game time; the lens is back in place once it has gone.
    game.runFor(1);
    EXPECT_FLOAT_EQ(shaker->_trauma, 0);
    // One more frame after the trauma reached zero, so that the camera offset is worked out from
    // zero and not from the last remnant.
    game.step(1);
    EXPECT_EQ(shaker->positionOffset(), Vector3{});
    EXPECT_EQ(gc->CarCam->transform().localPosition(), Vector3{});
}

TEST_F(CarStunts, HardKnocksShakeThePlayersCamera) {
    // The limit is exclusive: 50 adds nothing and 55 adds 0.2. The sparks field is the hook's
    // return value and does not depend on that limit, as a knock of 40 sparks without a shake.
    struct Case {
        const char* name;
        float impact;  // m/s
        bool ownCar;
        bool sparks;
        float trauma;
    };
    const Case cases[] = {
        {"a knock of 40", 40, true, true, 0},
        {"exactly 50", 50, true, true, 0},
        {"above 50 shakes", 55, true, true, 0.2f},
        {"above 50 to a car without stats: no sparks", 55, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Trauma accumulates, and no frame runs in this loop to drain it. Without the reset the
        // 0.2 of the third row would still be there in the fourth.
        shaker->_trauma = 0;
        Collision hit;
        hit.relativeVelocity = {c.impact, 0, 0};
        carphysics::CarController* car = &scene.car();
        GameObject* bare = nullptr;
        // A drivable car built from the package alone, without the game's stats. At the same 55
        // that shakes the player's camera it must give neither sparks nor shake.
        if (!c.ownCar) {
            bare = &game.world().createObject("TrafficLike");
            carphysics::assembleDrivableCar(*bare);
            car = bare->getComponent<carphysics::CarController>();
        }
        EXPECT_EQ(hooks->sparking(*car, hit), c.sparks);
        EXPECT_FLOAT_EQ(shaker->_trauma, c.trauma);
    }
}

TEST_F(CarStunts, NitroWidensTheViewAndItComesBackGradually) {
    auto& camera = *gc->Rcc_cam->getComponent<carphysics::CarCamera>();
    scene.store().setInt("NOS", 1);
    ASSERT_TRUE(game.click("VehicleHud/RccCanvas/MobileController/NitroButton"));
    game.runFor(1);
    EXPECT_GT(camera.fieldOfView, 75);
    EXPECT_TRUE(scene.active("VehicleHud/RccCanvas/SpeedLines"));
    // Lets go of the button by clearing its pressed state directly.
    scene.object("VehicleHud/RccCanvas/MobileController/NitroButton")
        .getComponent<game::Karvo_UIController>()
        ->isPressing = false;
    const float before = camera.fieldOfView;
    game.step(1);
    const float dt = 1.0f / 60;
    // The view closes 2.5 / 60, about 4 percent, of the remaining gap in one frame: 20 degrees too
    // wide shrinks by roughly 0.83. The target is read after the step, so the check follows
    // whatever the camera was then aiming for.
    EXPECT_NEAR(camera.fieldOfView, before + (camera.targetFieldOfView - before) * 2.5f * dt, 0.01f)
        << "a part of the way each frame, not at once";
    EXPECT_FALSE(scene.active("VehicleHud/RccCanvas/SpeedLines"));
}

TEST_F(CarStunts, ASpikeStripGoingDownFramesTheRoadBehind) {
    auto& camera = *gc->Rcc_cam->getComponent<carphysics::CarCamera>();
    tools->SpikeStripInstantiate();
    game.runFor(2.5);
    // The tolerances allow for easing, as the camera nears these values without having to reach
    // them exactly. The strip's view is temporary: four seconds later the distance is the car's
    // own again.
    EXPECT_NEAR(camera.tpsDistance, 9, 0.3f);
    EXPECT_NEAR(camera.tpsHeight, 1.3f, 0.1f);
    EXPECT_NEAR(camera.tpsPitch, 15, 0.8f);
    EXPECT_TRUE(scene.active("VehicleHud/RccCanvas/SpeedLines"));
    game.runFor(4);
    EXPECT_NEAR(camera.tpsDistance, scene.stats().Distance, 0.05f);
}

TEST_F(CarStunts, ACarOnItsRoofBlocksAirTimeWhileItLiesThere) {
    auto* body = scene.car().body();
    // Raised a little so that the car, rolled by 180 degrees, does not start inside the road, and
    // stopped so that it drops onto its roof without leftover motion.
    body->setPosition(body->position() + Vector3{0, 0.6f, 0});
    body->setRotation(Quaternion::euler(0, 30, 180));
    body->setVelocity({});
    body->setAngularVelocity({});
    // A few frames are enough for the flag to be set, and few enough that the car has not been
    // righted yet.
    game.step(6);
    EXPECT_TRUE(tools->VehicleUpsideDown);
    EXPECT_FALSE(tools->isInAir) << "lying on the roof is not flying";
    EXPECT_FALSE(scene.active("VehicleHud/RccCanvas/AirTime"));
    // Back on its wheels (righted, or levelled by its own probe) the flag goes.
    game.runFor(4);
    EXPECT_FALSE(tools->VehicleUpsideDown);
}

}  // namespace
}  // namespace bl::test
