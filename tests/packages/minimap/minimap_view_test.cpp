/*
 * Checks how a corner map places world positions and which marks it lists. Minimap supplies the
 * centre, the heading and the marks, while MinimapView turns a world point into map coordinates
 * from -1 to 1. The centre comes from the shown camera and the heading from a named player or,
 * without one, from the camera's parent. The fixture therefore hangs the camera on the player, so
 * that moving or turning him does the same to the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_icon.h"
#include "packages/minimap/minimap_route.h"
#include "packages/minimap/minimap_view.h"
#include "tests/support/headless_game.h"

namespace bl::minimap {
namespace {

using test::HeadlessGame;

// The player stands at (100, 0, 50) with the corner map's overhead camera above him.
class MinimapViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& nav = game.world().createObject("Navigation");
        map = &nav.addComponent<Minimap>();
        route = &nav.addComponent<MinimapRoute>();
        map->route = route;
        player = &game.world().createObject("Player");
        player->transform().setPosition({100, 0, 50});
        GameObject& eye = game.world().createObject("Minimap", &player->transform());
        eye.transform().setLocalPosition({0, 120, 0});
        // Looks straight down, so its own forward has no level part and cannot give a heading.
        eye.transform().setLocalEulerAngles({90, 0, 0});
        map->showCamera(&eye.addComponent<Camera>());
        view = &game.world().createObject("Corner").addComponent<MinimapView>();
        view->map = map;
        // World distance from the centre to the edge: a point 50 away lands at 0.5.
        view->radius = 100;
    }
    void face(float yaw) { player->transform().setEulerAngles({0, yaw, 0}); }

    HeadlessGame game;
    Minimap* map = nullptr;
    MinimapRoute* route = nullptr;
    GameObject* player = nullptr;
    MinimapView* view = nullptr;
};

TEST_F(MinimapViewTest, PointsLandWhereTheMapShowsThem) {
    struct Case {
        const char* name;
        bool headingUp;
        float yaw;
        bool wholeMap;
        Vector3 world;
        Vector2 expected;  // x right, y down, -1..1
    };
    // With north up, (100, 0, 100) is 50 north of the player: 50 / 100 = 0.5, negative because y
    // points down. Facing east with heading up, a point 50 to the east is straight ahead and takes
    // that same place. The whole map is centred on the world's origin, ignores the heading and
    // reaches its edge at 400.
    const std::vector<Case> cases = {
        {"north up: north is up", false, 0, false, {100, 0, 100}, {0, -0.5f}},
        {"north up: east is right", false, 0, false, {150, 0, 50}, {0.5f, 0}},
        {"north up ignores the heading", false, 90, false, {150, 0, 50}, {0.5f, 0}},
        {"heading up facing east: east is up", true, 90, false, {150, 0, 50}, {0, -0.5f}},
        {"heading up facing east: north is left", true, 90, false, {100, 0, 100}, {-0.5f, 0}},
        {"heading up facing south: north is down", true, 180, false, {100, 0, 100}, {0, 0.5f}},
        {"height plays no part", false, 0, false, {100, 80, 100}, {0, -0.5f}},
        {"whole map: the city's centre in the middle", true, 90, true, {0, 0, 0}, {0, 0}},
        {"whole map: its north-east corner", true, 90, true, {400, 0, 400}, {1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->headingUp = c.headingUp;
        view->wholeMap = c.wholeMap;
        face(c.yaw);
        // Calculated from the current transforms, so no step is needed after turning the player.
        const Vector2 p = view->project(c.world);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    }
}

TEST_F(MinimapViewTest, TheMapFollowsTheCameraOfTheVehicleShownAndTheHeadingOfThePlayer) {
    EXPECT_NEAR(map->centre().x, 100, 1e-4f);
    EXPECT_NEAR(map->centre().z, 50, 1e-4f);
    // The camera hangs at 120, but the centre is brought down to y = 0.
    EXPECT_EQ(map->centre().y, 0);
    face(-90);
    // Headings are given from 0 up to 360, so -90 reads as 270.
    EXPECT_NEAR(map->heading(), 270, 1e-3f);
    // A named player wins over the camera's parent for the heading.
    GameObject& car = game.world().createObject("Car");
    car.transform().setEulerAngles({0, 45, 0});
    map->player = &car;
    EXPECT_NEAR(map->heading(), 45, 1e-3f);
    // Straight down (a helicopter nosing over) keeps north.
    car.transform().setEulerAngles({90, 0, 0});
    // Pitched by 90 degrees the forward has no level part to take an angle from, so the result is
    // exactly 0.
    EXPECT_EQ(map->heading(), 0);
}

TEST_F(MinimapViewTest, PinnedPointsStayOnTheRimInTheirDirection) {
    struct Case {
        Vector2 in, out;
    };
    // Points outside end with their larger coordinate at 0.9, a little short of the edge, and keep
    // their signs: (-2, 2) becomes (-0.9, 0.9).
    const std::vector<Case> cases = {
        {{0.5f, 0.2f}, {0.5f, 0.2f}},  // inside: unchanged
        {{3, 0}, {0.9f, 0}},
        {{-2, 2}, {-0.9f, 0.9f}},
        {{0, -4}, {0, -0.9f}},
    };
    for (const Case& c : cases) {
        const Vector2 p = MinimapView::pinned(c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-5f);
        EXPECT_NEAR(p.y, c.out.y, 1e-5f);
    }
    // The edge itself counts as inside, and the area is a square: the corner (1, -1) is 1.41 from
    // the centre.
    EXPECT_TRUE(MinimapView::inside({1, -1}));
    EXPECT_FALSE(MinimapView::inside({1.01f, 0}));
}

TEST_F(MinimapViewTest, MarksAreTheActiveIconsAndTheRoutesDestinationWhileItIsShown) {
    // The return type is written out because a lambda would otherwise deduce a copy of the object
    // instead of a reference.
    auto add = [&](const char* name, MinimapIconKind kind, bool pinned) -> GameObject& {
        GameObject& o = game.world().createObject(name);
        auto& icon = o.addComponent<MinimapIcon>();
        icon.kind = kind;
        icon.pinned = pinned;
        return o;
    };
    add("Pad", MinimapIconKind::Helipad, true);
    add("Car", MinimapIconKind::PoliceCar, false);
    // Two ways for an icon to drop out: this one has its whole object switched off, the next just
    // its icon component.
    add("Away", MinimapIconKind::Boat, false).setActive(false);
    add("Off", MinimapIconKind::Pickup, false).getComponent<MinimapIcon>()->setEnabled(false);
    GameObject& goal = game.world().createObject("Goal");
    goal.transform().setPosition({10, 0, 300});
    route->destination = &goal;

    auto kinds = [&] {
        std::vector<MinimapIconKind> out;
        for (const MinimapMark& m : map->marks())
            out.push_back(m.kind);
        // Sorted so that the comparisons do not depend on the order in which marks are listed.
        std::sort(out.begin(), out.end());
        return out;
    };
    using K = MinimapIconKind;
    EXPECT_EQ(kinds(), (std::vector<K>{K::Helipad, K::PoliceCar}));
    route->startRoute();
    EXPECT_EQ(kinds(), (std::vector<K>{K::Helipad, K::PoliceCar, K::Target}));
    // Kept in a local so that begin and end belong to the same list.
    const auto marks = map->marks();
    const auto target = std::find_if(marks.begin(), marks.end(),
                                     [](const MinimapMark& m) { return m.kind == K::Target; });
    // The goal is 250 north of the player, beyond the radius of 100; being pinned keeps it on the
    // rim.
    EXPECT_TRUE(target->pinned);
    EXPECT_EQ(target->position.z, 300);
    // A fleeing car that carries its own target icon is not marked twice.
    goal.addComponent<MinimapIcon>().kind = K::Target;
    EXPECT_EQ(kinds(), (std::vector<K>{K::Helipad, K::PoliceCar, K::Target}));
    route->stopRoute();
    // With the route stopped, the goal's own icon would still be listed, so the object is switched
    // off as well.
    goal.setActive(false);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Helipad, K::PoliceCar}));
}

}  // namespace
}  // namespace bl::minimap
