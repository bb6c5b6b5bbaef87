/*
 * Checks the band of arrows that lays a minimap route on the ground: where its points sit, when it
 * shows, how its texture scrolls and when it stops following. The fixture puts the route and the
 * arrows script on one object, and tests move the two end objects before starting the route. Route
 * changes reach the line's points through the script. Showing or hiding the band is checked only
 * after a further frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/line_renderer.h"
#include "game/navigation/minimap_routes_world_arrows.h"
#include "packages/minimap/minimap_route.h"
#include "tests/support/headless_game.h"

namespace bl::test {

using game::MinimapRoutesWorldArrows;
namespace {

// A ground slab whose top is y = 0 under x < 40, and beyond it nothing; no navigation mesh, so
// a route is the straight line from its start to its destination.
class WorldArrowsTest : public ::testing::Test {
  protected:
    // The slab is 1 m thick and centred at y = -0.5, so its top is 0, and 80 m wide, so it ends at
    // x = 40. The trigger spans y 2 to 4 over x = -20, above the table's point at y = 1 there. The
    // closing step lets the new components start before a test uses them.
    void SetUp() override {
        GameObject& ground = game.world().createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({80, 1, 200});
        GameObject& sensor = game.world().createObject("Trigger");
        sensor.transform().setPosition({-20, 3, 0});
        auto& box = sensor.addComponent<BoxCollider>();
        box.setSize({10, 2, 10});
        box.setIsTrigger(true);
        from = &game.world().createObject("Player");
        to = &game.world().createObject("Target");
        GameObject& nav = game.world().createObject("Navigation");
        route = &nav.addComponent<minimap::MinimapRoute>();
        route->startingPoint = from;
        route->destination = to;
        arrows = &nav.addComponent<MinimapRoutesWorldArrows>();
        game.step(1);
    }
    LineRenderer& band() { return *arrows->groundLine; }
    // Either switch can hide the band, the object's active state or the renderer's own, so both
    // must be on.
    bool bandShown() { return band().gameObject().activeInHierarchy() && band().enabled(); }

    HeadlessGame game;
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    minimap::MinimapRoute* route = nullptr;
    MinimapRoutesWorldArrows* arrows = nullptr;
};

TEST_F(WorldArrowsTest, RoutePointsAreLaidOnTheGroundOrKeepTheirHeight) {
    struct Case {
        const char* name;
        Vector3 point;
        float bandY;
    };
    // Each expected height is the surface found plus a lift of 0.15. Over the slab that is 0 +
    // 0.15. Where no ground is found the point's own height is used instead: 2 + 0.15 = 2.15 past
    // the edge and 95 + 0.15 = 95.15 high up.
    const std::vector<Case> cases = {
        {"over the ground", {0, 3, 10}, 0.15f},
        {"on the ground", {5, 0, -10}, 0.15f},
        {"ten above it still finds it", {10, 9.9f, 0}, 0.15f},
        {"a trigger above the ground is passed through", {-20, 1, 0}, 0.15f},
        {"nothing below within reach", {60, 2, 0}, 2.15f},
        {"too high for the ray to reach the ground", {0, 95, 0}, 95.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        from->transform().setPosition(c.point);
        to->transform().setPosition(c.point + Vector3{0, 0, 30});
        route->startRoute();
        ASSERT_EQ(band().positions.size(), 2u);
        EXPECT_NEAR(band().positions[0].y, c.bandY, 1e-3f);
        EXPECT_NEAR(band().positions[0].x, c.point.x, 1e-3f);
        EXPECT_NEAR(band().positions[0].z, c.point.z, 1e-3f);
        // Stopping empties the band, so the next row cannot pass on points left from this one.
        route->stopRoute();
    }
}

TEST_F(WorldArrowsTest, TheBandShowsExactlyWhileTheRouteDoes) {
    from->transform().setPosition({0, 0, -20});
    to->transform().setPosition({0, 0, 20});
    EXPECT_FALSE(bandShown());
    route->startRoute();
    game.step(1);
    EXPECT_TRUE(bandShown());
    EXPECT_EQ(band().positions.size(), 2u);
    // The band follows the route's next update as the player moves.
    from->transform().setPosition({10, 0, -20});
    game.runFor(0.5);
    EXPECT_NEAR(band().positions[0].x, 10, 1e-3f);

    route->stopRoute();
    // The points go at once with stopRoute, while hiding the band is checked a frame later.
    EXPECT_TRUE(band().positions.empty());
    game.step(1);
    EXPECT_FALSE(bandShown());

    // Shown with nowhere to go: the band is up but holds no points.
    route->destination = nullptr;
    route->startRoute();
    game.step(1);
    EXPECT_TRUE(bandShown());
    EXPECT_TRUE(band().positions.empty());
}

TEST_F(WorldArrowsTest, ArrowsScrollForwardOnTheBandsOwnMaterial) {
    // The width asked for is below 0.01, and the band comes out at 0.01, its minimum.
    arrows->lineWidth = 0.004f;
    from->transform().setPosition({0, 0, -20});
    to->transform().setPosition({0, 0, 20});
    route->startRoute();
    EXPECT_FLOAT_EQ(band().startWidth, 0.01f);
    EXPECT_FLOAT_EQ(band().endWidth, 0.01f);
    game.step(30);  // half a second: 0.75 texture widths back, wrapped into 0..1
    const Material& own = *arrows->runtimeMaterial();
    // -0.75 wrapped into 0..1 is 0.25. One frame scrolls 0.75 / 30 = 0.025, so the tolerance of
    // 0.03 allows for a frame more or less.
    EXPECT_NEAR(own.getTextureOffset("_MainTex").x, 0.25f, 0.03f);
    EXPECT_EQ(own.getTextureOffset("_MainTex").y, 0);
    EXPECT_FALSE(own.hasProperty("_BaseMap"));
    EXPECT_EQ(band().material.get(), &own);
    // Scrolling must touch only the runtime copy: arrowMaterial, the one it was given, keeps
    // offset 0.
    EXPECT_NE(arrows->arrowMaterial.get(), &own);
    EXPECT_EQ(arrows->arrowMaterial->getTextureOffset("_MainTex").x, 0);
    // Hidden, it stands still.
    route->stopRoute();
    const float held = own.getTextureOffset("_MainTex").x;
    game.step(10);
    EXPECT_EQ(own.getTextureOffset("_MainTex").x, held);
}

TEST_F(WorldArrowsTest, ADisabledScriptStopsFollowingTheRoute) {
    from->transform().setPosition({0, 0, -20});
    to->transform().setPosition({0, 0, 20});
    route->startRoute();
    arrows->setEnabled(false);
    from->transform().setPosition({15, 0, -20});
    game.runFor(0.6);
    // The start has moved to x = 15, but the band keeps the points it had when the script was
    // disabled. Once enabled, it catches up within the next 0.6 s without the route being
    // restarted.
    EXPECT_NEAR(band().positions[0].x, 0, 1e-3f);
    arrows->setEnabled(true);
    game.runFor(0.6);
    EXPECT_NEAR(band().positions[0].x, 15, 1e-3f);
}

}  // namespace
}  // namespace bl::test
