#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector3.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/my_camera.h"
#include "game/frontend/player_selection.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {
namespace {

using game::CameraLerpBetweenTargets;
using game::MyCamera;
using game::PlayerSelection;

// One step of a visit to the close look, by keyboard and the LOOK button, and what the player
// sees after it.
struct Step {
    const char* what;
    const char* click;        // a button pressed, or none
    std::optional<Key> hold;  // a key held for `seconds`, or none
    double seconds;
    bool closeUp;     // the close look's panel (and not the garage's) is on the screen
    float yawTurned;  // degrees the orbit turned since the step before (idle orbit off)
    float distance;   // the orbit's wanted distance, 0 when not orbiting
};

class CloseUp : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override { game.openScene("PlayerSelection"); }
    MyCamera& orbit() { return *game.object("GarageCamera").getComponent<MyCamera>(); }
    bool on(const char* path) { return game.object(path).activeInHierarchy(); }
};

TEST_F(CloseUp, OrbitsTheVehicleOnShowUntilClosedAndGoesBackToItsBay) {
    // The second vehicle, so the orbit is seen to take the vehicle on show, not the first.
    ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    game.runFor(1);
    PlayerSelection& garage = *PlayerSelection::instance;
    GameObject& vehicle = *garage.Players[static_cast<std::size_t>(garage.current)].PlayerObject;
    const Step steps[] = {
        {"look", "LookButton", std::nullopt, 3, true, 0, 6},
        {"arrows turn", nullptr, Key::Right, 1, true, 90, 6},
        {"and back", nullptr, Key::Left, 0.5, true, -45, 6},
        {"W comes closer", nullptr, Key::W, 0.5, true, 0, 4},
        {"no closer than the limit", nullptr, Key::W, 1, true, 0, 4},
        {"S goes back", nullptr, Key::S, 0.5, true, 0, 6},
        {"Escape closes", nullptr, Key::Escape, 0.05, false, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const float yaw = orbit().Rotation.RoationMinMax.x;
        if (s.click) {
            ASSERT_TRUE(game.click(s.click));
        }
        orbit().Rotation.idleRotation = false;
        if (s.hold) game.engine().input().setKey(*s.hold, true);
        game.runFor(s.seconds);
        if (s.hold) game.engine().input().setKey(*s.hold, false);
        game.step();
        EXPECT_EQ(on("CloseUpCanvas"), s.closeUp);
        EXPECT_EQ(on("GarageCanvas"), !s.closeUp);
        EXPECT_EQ(orbit().enabled(), s.closeUp);
        EXPECT_EQ(CameraLerpBetweenTargets::instance->enabled(), !s.closeUp);
        if (!s.closeUp) continue;
        EXPECT_EQ(orbit().Rotation.targetObject.get(), &vehicle);
        if (s.click == nullptr) {
            EXPECT_NEAR(orbit().Rotation.RoationMinMax.x - yaw, s.yawTurned, 3);
        }
        EXPECT_NEAR(orbit().Rotation.desiredDistance, s.distance, 0.05f);
        // The camera looks at the vehicle from about the orbit's distance.
        const Transform& cam = game.object("GarageCamera").transform();
        const Vector3 toVehicle = vehicle.transform().position() - cam.position();
        EXPECT_GT(Vector3::dot(toVehicle.normalized(), cam.forward()), 0.9f);
        EXPECT_NEAR(toVehicle.magnitude(), s.distance, 1.5f);
    }
    // Back in the garage, the camera glides back to the vehicle's bay and the keys are the
    // garage's again: Escape now leaves it.
    game.runFor(1);
    const Transform& bay = CameraLerpBetweenTargets::instance
                               ->targetPositions[static_cast<std::size_t>(garage.current)]
                               ->transform();
    EXPECT_LT((game.object("GarageCamera").transform().position() - bay.position()).magnitude(),
              0.05f);
    // There the arrows pick a vehicle and leave the closed orbit where it was.
    const float yaw = orbit().Rotation.RoationMinMax.x;
    const float distance = orbit().Rotation.desiredDistance;
    game.engine().input().setKey(Key::Right, true);
    game.runFor(0.5);
    game.engine().input().setKey(Key::Right, false);
    game.engine().input().setKey(Key::W, true);
    game.runFor(0.5);
    game.engine().input().setKey(Key::W, false);
    EXPECT_EQ(orbit().Rotation.RoationMinMax.x, yaw);
    EXPECT_EQ(orbit().Rotation.desiredDistance, distance);
}

}  // namespace
}  // namespace bl::test
