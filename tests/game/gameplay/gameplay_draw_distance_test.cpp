/*
 * Checks that the cameras' far clip, their per-layer cull distances and the sun's shadows follow
 * the device's memory, and that the change comes about half a second into the scene. The memory
 * size is set before the scene is built, then the test looks just before and just after the
 * change. A second test checks that drawn parts sit on the culled layers while colliders stay on
 * layer 0.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/city/city_layout.h"
#include "engine/app/application.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::GameController;
namespace {

using content::CityLayout;

// The memory size is the input; the far clip in metres and the shadows are what it should lead to.
struct Device {
    const char* name;
    int memoryMb;
    float farClip;
    bool sunShadows;
};

void PrintTo(const Device& c, std::ostream* os) {
    *os << c.name;
}

class GameplayDrawDistance : public ::testing::TestWithParam<Device> {};

// Every gameplay camera: on foot, car, motorbike, helicopter, boat.
std::vector<Camera*> gameplayCameras(GameController& gc) {
    // Borrowed pointers, valid only while the scene lives; the caller checks each for null.
    return {gc.CharCam.get(), gc.CarCam.get(), gc.BikeCam.get(), gc.HelicopterCamera.get(),
            gc.BoatMyCamera.get()};
}

TEST_P(GameplayDrawDistance, TheFiveCamerasAndTheSunFollowTheDeviceHalfASecondIn) {
    const Device& c = GetParam();
    HeadlessGame game;
    // Has to come before the scene is built, so that the scene sees this size from its first
    // frame.
    game.engine().application().setSystemMemorySize(c.memoryMb);
    GameplayScene scene(game);
    scene.build();
    GameController& gc = scene.controller();
    Light* sun = scene.object("Sun").getComponent<Light>();
    ASSERT_NE(sun, nullptr);
    // The scene built its cameras at 700 m (the helicopter's at 900 m) with shadows on.
    game.step(24);  // 27 frames in: 0.45 s
    EXPECT_FALSE(game.logged("Culling"));
    // The Standard row expects 700 afterwards as well, so for that row only the log line shows
    // when the settings were applied.
    EXPECT_EQ(gc.CharCam->farClip, 700);
    EXPECT_TRUE(sun->shadows);

    // Now 31 frames in, about 0.52 s, just past the half second.
    game.step(4);
    EXPECT_TRUE(game.logged("Culling"));
    EXPECT_EQ(sun->shadows, c.sunShadows);
    // The vehicle cameras are off until the player boards; each culls from its first frame.
    std::vector<Camera*> cameras = gameplayCameras(gc);
    // Added last so that cameras.back() picks it out below: it keeps its 900 m on every device,
    // while its layer distances are set like the others'.
    cameras.push_back(scene.object("Helicopter/CockpitCamera").getComponent<Camera>());
    for (Camera* cam : cameras) {
        ASSERT_NE(cam, nullptr);
        // A camera runs only if all its parents are active too, so the whole chain up to the root
        // is switched on.
        for (Transform* t = &cam->transform(); t; t = t->parent())
            t->gameObject().setActive(true);
        // Gives the camera just switched on the one frame in which it sets its distances.
        game.step();
        EXPECT_EQ(cam->farClip, cam == cameras.back() ? 900 : c.farClip)
            << cam->gameObject().name();
        EXPECT_EQ(cam->layerCullDistances[CityLayout::kStreetPropLayer], 100)
            << cam->gameObject().name();
        EXPECT_EQ(cam->layerCullDistances[CityLayout::kParkedCarLayer], 150);
        EXPECT_EQ(cam->layerCullDistances[CityLayout::kTrafficLayer], 150);
        EXPECT_EQ(cam->layerCullDistances[CityLayout::kMarkingLayer], 350);
        EXPECT_EQ(cam->layerCullDistances[0], 0) << "buildings keep the far clip";
    }
    EXPECT_EQ(gc.TpsMinimap->layerCullDistances[CityLayout::kMarkingLayer], 0)
        << "the minimap draws the map whole";
}

// Only the row with the most memory keeps the 700 m and the shadows the scene was built with.
INSTANTIATE_TEST_SUITE_P(Devices, GameplayDrawDistance,
                         ::testing::Values(Device{"SmallPhone", 2048, 350, false},
                                           Device{"MidPhone", 4096, 550, false},
                                           Device{"Standard", 6144, 700, true}),
                         [](const ::testing::TestParamInfo<Device>& i) {
                             // Becomes part of the test's name, so the device names must be unique
                             // and hold no spaces or dashes.
                             return std::string(i.param.name);
                         });

// Drawn parts go on the culled layers; whatever collides keeps its layer, so the ground rays
// and the collisions see parked cars and roadworks as before.
TEST(GameplayDrawLayers, PropsAndParkedCarsAreDrawnOnTheirLayersAndCollideOnTheirOwn) {
    HeadlessGame game;
    GameplayScene scene(game);
    scene.build();
    struct Case {
        const char* root;
        int layer;
    };
    for (Case c : {Case{"Roadworks", CityLayout::kStreetPropLayer},
                   Case{"EnvirnmentCars/ParkedCar", CityLayout::kParkedCarLayer}}) {
        GameObject& root = scene.object(c.root);
        // Counts the parts checked, since a loop that found none would otherwise pass.
        int drawn = 0;
        for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>(true)) {
            // A part that is both drawn and solid must keep layer 0, which the collider loop below
            // checks.
            if (r->gameObject().getComponent<Collider>()) continue;
            EXPECT_EQ(r->gameObject().layer(), c.layer) << c.root << ": " << r->gameObject().name();
            ++drawn;
        }
        EXPECT_GT(drawn, 0) << c.root;
        for (Collider* k : root.getComponentsInChildren<Collider>(true))
            EXPECT_EQ(k->gameObject().layer(), 0) << c.root << ": " << k->gameObject().name();
    }
}

}  // namespace
}  // namespace bl::test
