/*
 * Checks a minimap's route, its camera switching and a HUD marker in a small world with a built
 * navigation mesh. The fixture lays a 60 by 60 floor with a block in the middle and puts the
 * player and the target on opposite sides of it, so a straight line is blocked and the route has
 * to bend. A counter on routeUpdated tells the tests when the route changed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "packages/hudnav/hud_navigation_element.h"
#include "packages/hudnav/hud_navigation_system.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_route.h"
#include "tests/support/headless_game.h"

namespace bl::minimap {
namespace {

using test::HeadlessGame;

class MinimapTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    MinimapRoute* route = nullptr;
    GameObject* player = nullptr;
    GameObject* target = nullptr;
    int updates = 0;

    void SetUp() override {
        NavMeshSource src;
        src.addBox({0, -0.5f, 0}, {60, 1, 60});
        // Spans -10 to 10 in x and z, the same bounds the corner check uses.
        src.addBox({0, 2, 0}, {20, 4, 20});  // a block in the middle
        auto mesh = std::make_shared<NavMesh>();
        NavMeshSettings s;
        s.tileCells = 32;
        ASSERT_TRUE(mesh->build(src, s));
        // Has to be in place before a route is started, because startRoute calculates at once.
        Navigation::of(game.engine()).setMesh(mesh, game.world().activeScene());
        player = &game.world().createObject("Player");
        player->transform().setPosition({0, 0, -25});
        target = &game.world().createObject("Mission");
        target->transform().setPosition({0, 0, 25});
        route = &game.world().createObject("Route").addComponent<MinimapRoute>();
        route->startingPoint = player;
        route->destination = target;
        route->routeUpdated.add([this] { ++updates; });
    }
};

TEST_F(MinimapTest, StartedRouteRunsAroundTheBlock) {
    EXPECT_FALSE(route->isShowing());
    route->startRoute();
    EXPECT_TRUE(route->isShowing());
    EXPECT_TRUE(route->isCalculating());
    // Counted without running the game: the first path is ready when startRoute returns.
    EXPECT_EQ(updates, 1);
    const auto& p = route->positions();
    // Both ends and at least one corner; two points would be a straight line through the block.
    ASSERT_GE(p.size(), 3u);
    EXPECT_NEAR(Vector3::distance(p.front(), player->transform().position()), 0, 0.6f);
    EXPECT_NEAR(Vector3::distance(p.back(), target->transform().position()), 0, 0.6f);
    for (Vector3 c : p)
        EXPECT_FALSE(std::fabs(c.x) < 10 && std::fabs(c.z) < 10);  // never through the block
    EXPECT_EQ(route->status(), PathStatus::Complete);
}

TEST_F(MinimapTest, RouteFollowsAMovingStartAndStops) {
    route->startRoute();
    player->transform().setPosition({-25, 0, 0});
    // Long enough for one refresh. An update count of 2, the start plus this one, shows that the
    // path is not recalculated on each step.
    game.runFor(0.6);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(route->positions().front().x, -25, 0.6f);
    route->stopRoute();
    EXPECT_FALSE(route->isShowing());
    EXPECT_TRUE(route->positions().empty());
    // Stopping counts as an update too, so listeners learn that the route is now empty.
    EXPECT_EQ(updates, 3);
    game.runFor(2);
    EXPECT_EQ(updates, 3);
}

TEST_F(MinimapTest, WithoutADestinationNothingIsCalculated) {
    route->destination.reset();
    route->startRoute();
    // Showing means the route was started; calculating also needs somewhere to go.
    EXPECT_TRUE(route->isShowing());
    EXPECT_FALSE(route->isCalculating());
    EXPECT_TRUE(route->positions().empty());
    // The starting point may vanish while the route is on, and running on must cope with that.
    game.world().destroy(*player);
    game.runFor(1);
    EXPECT_EQ(updates, 0);
}

TEST_F(MinimapTest, MinimapShowsOneCameraAtATime) {
    auto& map = game.world().createObject("MiniMap").addComponent<Minimap>();
    auto& onFoot = game.world().createObject("TpsMinimap").addComponent<Camera>();
    auto& inCar = game.world().createObject("CarMiniMap").addComponent<Camera>();
    map.showCamera(&onFoot);
    // Showing the second camera has to switch off the first.
    map.showCamera(&inCar);
    EXPECT_EQ(map.shownCamera(), &inCar);
    EXPECT_FALSE(onFoot.enabled());
    EXPECT_TRUE(inCar.enabled());
}

TEST_F(MinimapTest, HudMarkerMeasuresFromThePlayer) {
    auto& hud = game.world().createObject("HUD").addComponent<hudnav::HudNavigationSystem>();
    auto& marker = target->addComponent<hudnav::HudNavigationElement>();
    // A negative distance means there is no player to measure from yet.
    EXPECT_LT(marker.distance(), 0);
    Vector3 screen;
    EXPECT_FALSE(marker.screenPosition(&screen));
    hud.playerTransform = player;
    GameObject& eye = game.world().createObject("CarCam");
    eye.transform().setPosition({0, 2, -30});
    hud.playerCamera = &eye.addComponent<Camera>();
    // From z = -25 to z = 25 is 50. Measured from the camera at z = -30 it would be about 55.
    EXPECT_NEAR(marker.distance(), 50, 1e-4f);
    ASSERT_TRUE(marker.screenPosition(&screen));
    EXPECT_GT(screen.z, 0);
    EXPECT_TRUE(marker.isOnScreen());
    // Turning the camera round puts the target behind it.
    eye.transform().setRotation(Quaternion::euler(0, 180, 0));
    EXPECT_FALSE(marker.isOnScreen());
}

}  // namespace
}  // namespace bl::minimap
