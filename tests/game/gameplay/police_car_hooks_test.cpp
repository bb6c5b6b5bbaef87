#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_camera.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {
namespace {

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
    car->currentDrag = 3;
    game.step(3);
    EXPECT_FLOAT_EQ(car->Rigidbody1->drag(), 3);
}

TEST_F(PoliceCarHooksInScene, InTheAirTheCarIsLevelledTowardTheGroundBelow) {
    auto* body = car->Rigidbody1.get();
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
    EXPECT_LT(camera.tpsDistance, 7.5f);
    game.runFor(4);
    EXPECT_NEAR(camera.tpsDistance, 12, 0.05f);
    EXPECT_NEAR(camera.tpsHeight, 5, 0.05f);
}

TEST_F(PoliceCarHooksInScene, WithNoCarToFollowTheCameraKeepsToTheLastCarBoarded) {
    auto& camera = *scene.controller().Rcc_cam->getComponent<carphysics::CarCamera>();
    scene.package().setActivePlayerVehicle(nullptr);
    game.step(2);
    EXPECT_EQ(camera.following(), &scene.car());
}

}  // namespace
}  // namespace bl::test
