#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/vector3.h"
#include "game/frontend/camera_lerp_between_targets.h"
#include "game/frontend/camera_rotate.h"
#include "game/frontend/garage_idle_view.h"
#include "game/frontend/player_selection.h"
#include "tests/game/frontend/front_end_fixture.h"

namespace bl::test {
namespace {

using game::CameraLerpBetweenTargets;
using game::CameraRotate;
using game::GarageIdleView;
using game::PlayerSelection;

float heading(const Transform& t) {
    return std::atan2(t.forward().x, t.forward().z) * 57.29578f;
}

// One step of leaving the garage alone, and what the player sees after it.
struct Step {
    const char* what;
    const char* click;       // a button pressed first, or none
    std::optional<Key> tap;  // a key pressed for one frame first, or none
    double seconds;          // then left alone this long
    bool turning;            // the idle orbit has the camera (the rig has not)
    float turned;            // degrees the camera's heading moved in the step, about
    bool atBay;              // the camera stands at the vehicle's bay
};

class IdleGarage : public ::testing::Test {
  protected:
    FrontEndGame game;
    void SetUp() override { game.openScene("PlayerSelection"); }
    Transform& camera() { return game.object("GarageCamera").transform(); }
    GarageIdleView& idle() {
        return *game.object("PlayerSelection").getComponent<GarageIdleView>();
    }
    bool on(const char* path) { return game.object(path).activeInHierarchy(); }
};

TEST_F(IdleGarage, LeftAloneTheCameraTurnsSlowlyRoundTheVehicleUntilThePlayerDoesAnything) {
    ASSERT_TRUE(game.click("GarageCanvas/NextButton"));
    game.runFor(2);
    PlayerSelection& garage = *PlayerSelection::instance;
    GameObject& vehicle = *garage.Players[static_cast<std::size_t>(garage.current)].PlayerObject;
    const Vector3 bay = CameraLerpBetweenTargets::instance
                            ->targetPositions[static_cast<std::size_t>(garage.current)]
                            ->transform()
                            .position();
    const float standOff = (vehicle.transform().position() - bay).magnitude();
    const Step steps[] = {
        {"not before its time", nullptr, Key::LeftShift, 11.9, false, 0, true},
        {"then it turns, from where the camera stood", nullptr, std::nullopt, 0.2, true, 0, true},
        {"slowly", nullptr, std::nullopt, 5, true, 40, false},
        {"a key ends it and the camera glides back", nullptr, Key::LeftShift, 2, false, 40, true},
        // Twelve seconds after the key, two of them spent gliding back.
        {"alone again, again", nullptr, std::nullopt, 10.05, true, 0, true},
        {"the close look is never idle", "LookButton", std::nullopt, 15, false, 0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const float before = heading(camera());
        if (s.click) {
            ASSERT_TRUE(game.click(s.click));
        }
        if (s.tap) {
            game.engine().input().setKey(*s.tap, true);
            game.step();
            game.engine().input().setKey(*s.tap, false);
        }
        game.runFor(s.seconds);
        EXPECT_EQ(idle().IsTurning(), s.turning);
        EXPECT_EQ(camera().gameObject().getComponent<CameraRotate>()->enabled(), s.turning);
        EXPECT_EQ(CameraLerpBetweenTargets::instance->enabled(), !s.turning && !s.click);
        EXPECT_EQ(on("GarageCanvas"), !s.click) << "the garage's panels stay while idle";
        if (!s.click) {
            float turned = heading(camera()) - before;
            if (turned > 180) turned -= 360;
            if (turned < -180) turned += 360;
            EXPECT_NEAR(std::fabs(turned), s.turned, 3);
            EXPECT_EQ((camera().position() - bay).magnitude() < 0.1f, s.atBay);
            // Always the vehicle in view, from the bay's distance.
            const Vector3 toVehicle = vehicle.transform().position() - camera().position();
            EXPECT_GT(Vector3::dot(toVehicle.normalized(), camera().forward()), 0.9f);
            EXPECT_NEAR(toVehicle.magnitude(), standOff, 0.2f);
        }
    }
}

}  // namespace
}  // namespace bl::test
