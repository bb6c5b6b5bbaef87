/*
 * Checks that cameras and the sun are set from the device's memory half a second of game time
 * after the controller is enabled, and that a camera gets its layer distances at start.
 * DrawDistance builds the scene with the controller's object inactive, a test switches it on, and
 * stepFor moves the game clock. The results are read from the far clips, the lights' shadows and
 * the number of "Culling" lines logged.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/app/application.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/time/time.h"
#include "game/gameplay/camera_culling.h"
#include "game/gameplay/graphs_control.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

// The controller as a scene sets it up: five cameras at 900 m (the fourth slot left empty, as
// when a vehicle is missing), the sun first and a lamp after it, all shadows on.
class DrawDistance {
  public:
    // The object goes inactive before the component is added, so cameras, lights and distances are
    // all in place before enable(true) starts the half second.
    explicit DrawDistance(HeadlessGame& game, int memoryMb) : game_(game) {
        game.engine().application().setSystemMemorySize(memoryMb);
        object_ = &game.world().createObject("GraphsControl");
        object_->setActive(false);
        control = &object_->addComponent<game::GraphsControl>();
        control->Cam_Far = {300, 400, 500, 650};
        // The camera at index 3 still exists and is kept in `cameras`; only the controller gets
        // null in its place. A test can therefore check that it stays at 900.
        for (int i = 0; i < 5; ++i) {
            auto& c = game.world().createObject("Camera").addComponent<Camera>();
            c.farClip = 900;
            cameras.push_back(&c);
            control->cam.emplace_back(i == 3 ? nullptr : &c);
        }
        sun = &game.world().createObject("Sun").addComponent<Light>();
        lamp = &game.world().createObject("Lamp").addComponent<Light>();
        control->Light = {sun, lamp};
    }
    void enable(bool on) { object_->setActive(on); }

    game::GraphsControl* control = nullptr;
    std::vector<Camera*> cameras;
    Light* sun = nullptr;
    Light* lamp = nullptr;

  private:
    HeadlessGame& game_;
    GameObject* object_ = nullptr;
};

// Steps until `seconds` of game time have passed since now.
void stepFor(HeadlessGame& game, double seconds) {
    // The tiny slack keeps rounding in the summed frame times from costing an extra step. The loop
    // needs a running clock: at time scale 0 it would not end, so the frozen test steps by frame
    // count.
    const double end = game.engine().time().time() + seconds - 1e-9;
    while (game.engine().time().time() < end)
        game.step();
}

// `tier` is the index into Cam_Far whose distance is expected in `farClip`: tier 1 gives 400.
struct Tier {
    const char* name;
    int memoryMb;
    int tier;
    float farClip;
    bool sunShadows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Tier& c, std::ostream* os) {
    *os << c.name;
}

class MemoryTiers : public ::testing::TestWithParam<Tier> {};

TEST_P(MemoryTiers, HalfASecondAfterEnablingTheCamerasAndTheSunFollowTheDevicesMemory) {
    const Tier& c = GetParam();
    EXPECT_EQ(game::GraphsControl::tierFor(c.memoryMb), c.tier);
    HeadlessGame game;
    DrawDistance d(game, c.memoryMb);
    d.enable(true);
    // Waiting 0.48 and then 0.03 puts the two checks on either side of 0.5 s.
    stepFor(game, 0.48);
    for (Camera* cam : d.cameras)
        EXPECT_EQ(cam->farClip, 900) << "not before half a second";
    EXPECT_TRUE(d.sun->shadows);
    EXPECT_FALSE(game.logged("Culling"));

    stepFor(game, 0.03);
    for (std::size_t i = 0; i < d.cameras.size(); ++i) {
        EXPECT_EQ(d.cameras[i]->farClip, i == 3 ? 900 : c.farClip) << "camera " << i;
    }
    EXPECT_EQ(d.sun->shadows, c.sunShadows);
    EXPECT_TRUE(d.lamp->shadows) << "only the first light is the sun";
    EXPECT_EQ(game.loggedCount("Culling"), 1u);

    stepFor(game, 2);
    EXPECT_EQ(game.loggedCount("Culling"), 1u) << "once per enabling";
}

// Each limit belongs to the lower tier: 2200 still gives 300, 2201 gives 400. Shadows survive only
// above 4200, and a reported size of 0 lands in the lowest tier.
INSTANTIATE_TEST_SUITE_P(GraphsControl, MemoryTiers,
                         ::testing::Values(Tier{"Phone1GB", 1024, 0, 300, false},
                                           Tier{"Exactly2200", 2200, 0, 300, false},
                                           Tier{"Just2201", 2201, 1, 400, false},
                                           Tier{"Exactly3800", 3800, 1, 400, false},
                                           Tier{"Just3801", 3801, 2, 500, false},
                                           Tier{"Exactly4200", 4200, 2, 500, false},
                                           Tier{"Just4201", 4201, 3, 650, true},
                                           Tier{"Desktop16GB", 16384, 3, 650, true},
                                           Tier{"NothingReported", 0, 0, 300, false}),
                         [](const ::testing::TestParamInfo<Tier>& i) {
                             // GoogleTest needs these names unique and made of letters, digits or
                             // underscores, so the cases' names have no spaces.
                             return std::string(i.param.name);
                         });

TEST(GraphsControl, ReEnablingAppliesAgainAfterAnotherHalfSecond) {
    HeadlessGame game;
    DrawDistance d(game, 2048);
    d.enable(true);
    stepFor(game, 0.55);
    ASSERT_EQ(d.cameras[0]->farClip, 300);
    d.enable(false);
    d.cameras[0]->farClip = 900;  // something else changed it meanwhile
    // The first pass used 2048 MB: far clip 300, sun shadows off. With 8192 the second must give
    // 650 and turn the shadows back on, which shows the memory is read anew.
    game.engine().application().setSystemMemorySize(8192);
    d.enable(true);
    stepFor(game, 0.45);
    EXPECT_EQ(d.cameras[0]->farClip, 900);
    EXPECT_EQ(game.loggedCount("Culling"), 1u);
    stepFor(game, 0.1);
    EXPECT_EQ(d.cameras[0]->farClip, 650);
    EXPECT_TRUE(d.sun->shadows);
    EXPECT_EQ(game.loggedCount("Culling"), 2u);
}

TEST(GraphsControl, SwitchedOffBeforeItsHalfSecondItAppliesNothing) {
    HeadlessGame game;
    DrawDistance d(game, 2048);
    d.enable(true);
    stepFor(game, 0.3);
    // If the first 0.3 s counted on, the total of 0.6 s would pass the half second and the far
    // clip would already have changed.
    d.enable(false);
    d.enable(true);
    stepFor(game, 0.3);
    EXPECT_EQ(d.cameras[0]->farClip, 900) << "the second enabling starts its own half second";
    d.enable(false);
    stepFor(game, 1);
    EXPECT_EQ(d.cameras[0]->farClip, 900);
    EXPECT_FALSE(game.logged("Culling"));
}

TEST(GraphsControl, WaitsForGameTimeWhileTheGameIsFrozen) {
    HeadlessGame game;
    DrawDistance d(game, 2048);
    game.engine().time().setTimeScale(0);
    d.enable(true);
    // Frames go by but game time does not, so a delay counted in frames or real time would run out
    // here.
    game.step(120);
    EXPECT_EQ(d.cameras[0]->farClip, 900);
    game.engine().time().setTimeScale(1);
    stepFor(game, 0.55);
    EXPECT_EQ(d.cameras[0]->farClip, 300);
}

TEST(CameraCulling, GivesItsCameraTheLayerDistancesAtStart) {
    HeadlessGame game;
    GameObject& eye = game.world().createObject("Eye");
    auto& camera = eye.addComponent<Camera>();
    camera.layerCullDistances[3] = 42;  // a table set before is replaced whole
    eye.addComponent<game::CameraCulling>();
    game.step();
    // Layer 3 is among those expected to be 0, so the 42 set above must be gone.
    for (std::size_t layer = 0; layer < 32; ++layer) {
        float want = 0;
        if (layer == 8) want = 100;
        if (layer == 13 || layer == 14) want = 150;
        if (layer == 15 || layer == 16 || layer == 21) want = 350;
        EXPECT_EQ(camera.layerCullDistances[layer], want) << "layer " << layer;
    }
}

TEST(CameraCulling, WithoutACameraItSaysSoAndDoesNothing) {
    HeadlessGame game;
    game.world().createObject("Lonely").addComponent<game::CameraCulling>();
    game.step();
    EXPECT_TRUE(game.logged("CameraCulling on 'Lonely' has no camera beside it"));
}

}  // namespace
}  // namespace bl::test
