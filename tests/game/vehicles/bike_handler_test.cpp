/*
 * Tests how bikeHandler seats one of several riders. ActiveDriver() shows the chosen rider, hands
 * that rider's pelvis to the controller and the camera, ties the HUD to the controller and turns
 * on the sound and the Components object; DeActiveAllDrivers() hides riders, sound and Components
 * again. The fixture builds a small bike by hand, with three riders, instead of loading a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/vehicles/bike_handler.h"
#include "packages/motorbike/bike_builder.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"
#include "tests/support/headless_game.h"

namespace bl::test {

using game::bikeHandler;
namespace {

class BikeRiders : public ::testing::Test {
  protected:
    void SetUp() override {
        World& w = game.world();
        GameObject& bike = w.createObject("Bike");
        motorbike::buildBike(bike);
        handler = &bike.addComponent<bikeHandler>();
        // Drivers and Pelvis are parallel lists: one index must name both a rider and that rider's
        // own pelvis.
        for (int i = 0; i < 3; ++i) {
            GameObject& rider = w.createObject("Rider", &bike.transform());
            handler->Drivers.emplace_back(&rider);
            handler->Pelvis.emplace_back(&w.createObject("Pelvis", &rider.transform()));
        }
        handler->BikeSound = &w.createObject("Sound", &bike.transform());
        handler->Components = &w.createObject("Lights", &bike.transform());
        handler->BikeTransform = &bike;
        camera = &w.createObject("Camera").addComponent<motorbike::BikeFollowCamera>();
        hud = &w.createObject("Hud").addComponent<motorbike::BikeCameraHud>();
        handler->bikeCamera = camera;
        handler->bikeHud = hud;
        // Gives the tests a known start with no rider shown, so that a count of 1 later comes from
        // ActiveDriver().
        handler->DeActiveAllDrivers();
        game.step(1);
    }
    int shownRiders() const {
        int n = 0;
        for (const auto& d : handler->Drivers)
            n += d->activeSelf();
        return n;
    }
    HeadlessGame game;
    bikeHandler* handler = nullptr;
    motorbike::BikeFollowCamera* camera = nullptr;
    motorbike::BikeCameraHud* hud = nullptr;
};

TEST_F(BikeRiders, OneRiderSitsOnTheBikeAndTheCameraAndHudFollowIt) {
    handler->ActiveDriver(2);
    EXPECT_EQ(shownRiders(), 1);
    EXPECT_TRUE(handler->Drivers[2]->activeSelf());
    EXPECT_EQ(handler->controller()->riderBone, handler->Pelvis[2]);
    EXPECT_EQ(camera->rider, handler->Pelvis[2]);
    EXPECT_EQ(camera->target, handler->BikeTransform);
    EXPECT_EQ(hud->bike.get(), handler->controller());
    EXPECT_TRUE(handler->BikeSound->activeSelf());
    EXPECT_TRUE(handler->Components->activeSelf());
    handler->DeActiveAllDrivers();
    EXPECT_EQ(shownRiders(), 0);
    EXPECT_FALSE(handler->BikeSound->activeSelf());
    EXPECT_FALSE(handler->Components->activeSelf());
}

TEST_F(BikeRiders, AnUnknownRiderIsRefusedAndNothingChanges) {
    handler->ActiveDriver(1);
    // With three riders the valid indices are 0 to 2: 3 is one past the end and -1 lies before the
    // start. Rider 1 must stay seated after both calls.
    handler->ActiveDriver(3);
    handler->ActiveDriver(-1);
    EXPECT_TRUE(game.logged("no rider 3"));
    EXPECT_EQ(shownRiders(), 1);
    EXPECT_TRUE(handler->Drivers[1]->activeSelf());
}

TEST_F(BikeRiders, TheBikeThatStartedLastIsTheInstance) {
    EXPECT_EQ(bikeHandler::instance, handler);
    GameObject& second = game.world().createObject("Second");
    auto& other = second.addComponent<bikeHandler>();
    // The new handler takes over instance when it starts, which needs a frame; SetUp ran one for
    // the first handler.
    game.step(1);
    EXPECT_EQ(bikeHandler::instance, &other);
}

}  // namespace
}  // namespace bl::test
