#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/rewards/auto_ad_with_spin.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/gun_controller.h"
#include "game/vehicles/helicopter_stats.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

using game::AutoAdWithSpin;
using game::EnemyAI;
using game::GameController;
using game::GunController;
using game::HelicopterStats;
namespace {

// A whole flight by keyboard, in the scene as the game builds it (with its traffic and
// navigation mesh): board on the helipad, take off, turn north-east and fly to the harbour,
// destroy the enemy truck on the plaza beside it with missiles, come down and get out.
TEST(HelicopterMission, TakeOffFlyToTheHarbourDestroyTheTruckAndLand) {
    HeadlessGame game;
    game.engine().scenes().registerScene("Gameplay", 4, [](World& w) {
        content::GameplaySceneOptions options;
        options.renderers = false;
        content::buildGameplayScene(w, options);
    });
    game.engine().scenes().activateNow("Gameplay");
    game.step(3);
    // No mission offer rings in the middle of this flight.
    if (auto* offers = game.world().findObjectOfType<AutoAdWithSpin>(true)) {
        offers->SpinTimeRemaining = 1e6f;
    }
    GameController& gc = *GameController::instance;
    Input& in = game.engine().input();
    auto tap = [&](Key key) {
        in.setKey(key, true);
        game.step(1);
        in.setKey(key, false);
    };

    GameObject& officer = *gc.CharPlayer;
    officer.getComponent<Rigidbody>()->setPosition(
        game.object("Helicopter/GetOutPosition").transform().position());
    game.step(3);
    tap(Key::E);
    game.runFor(2);
    ASSERT_TRUE(gc.InHelicopter());
    GameObject& heli = game.object("Helicopter");
    auto height = [&] { return heli.getComponent<HelicopterStats>()->HelicopterHeightRayInt; };

    // Space opens the throttle: full after two seconds, 59 m over the pad after ten.
    in.setKey(Key::Space, true);
    game.runFor(2.2);
    in.setKey(Key::Space, false);
    game.runFor(8);
    EXPECT_EQ(game.label("VehicleHud/HelicopterCanvas/CockpitUI/Height"), "59 m");
    in.setAxis("Horizontal", 1);
    game.runFor(1.1);
    in.setAxis("Horizontal", 0);
    game.runFor(2);
    EXPECT_NEAR(heli.transform().eulerAngles().y, 45, 3) << "heading for the harbour";

    GameObject& truck = game.object("EnemyUnits/EnemyTruck1");
    EnemyAI& enemy = *truck.getComponent<EnemyAI>();
    in.setAxis("Vertical", 1);
    game.runFor(22.7);
    EXPECT_LT(Vector3::distance(truck.transform().position(), heli.transform().position()), 155);
    for (int i = 0; i < 4; ++i) {
        tap(Key::Q);
        game.runFor(1.2);
    }
    EXPECT_TRUE(enemy.isExploded);
    EXPECT_FALSE(game.object("EnemyUnits/EnemyTruck1/SpritePointer").activeSelf());
    EXPECT_EQ(heli.getComponent<GunController>()->Ammo_Missile, 16);
    EXPECT_EQ(game.label("VehicleHud/HelicopterCanvas/MissileButton/Ammo"), "16");
    in.setAxis("Vertical", 0);

    // Left Shift closes the throttle and the helicopter comes down.
    in.setKey(Key::LeftShift, true);
    game.runFor(2);
    in.setKey(Key::LeftShift, false);
    game.runFor(30);
    EXPECT_LE(height(), GameController::kHeliExitHeight);
    tap(Key::E);
    game.step(2);
    EXPECT_FALSE(gc.InHelicopter());
    EXPECT_TRUE(officer.activeSelf());
    EXPECT_TRUE(game.world().findIncludingInactive("EnemyUnits/EnemyTruck1") == nullptr ||
                enemy.Health <= 0);
}

}  // namespace
}  // namespace bl::test
