/*
 * Drives the full-screen map through key taps, screen clicks and direct calls in the gameplay
 * scene, then checks what the player would see: panel, time scale, route, destination and message.
 * The fixture's helpers fetch the route, minimap and screen afresh from the scene on each call. A
 * tap runs one frame, so its effects can be checked straight after it. State carries over from
 * step to step within a test, so the order of the taps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "game/navigation/map_screen.h"
#include "game/state/keys.h"
#include "packages/minimap/minimap.h"
#include "packages/minimap/minimap_route.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace bl::test {

namespace Keys = game::Keys;
using game::MapScreen;
namespace {

class MapScreenTest : public InGameplay {
  protected:
    // Press and release are both set before the single frame runs, so the game has to act on a
    // press whose key is already up again.
    void tap(Key key) {
        Input& in = game.engine().input();
        in.setKey(key, true);
        in.setKey(key, false);
        game.step(1);
    }
    minimap::MinimapRoute& route() { return *gc->Route; }
    minimap::Minimap& map() { return *gc->MiniMap; }
    MapScreen& screen() { return *scene.object("TopHud/MinimapHud").getComponent<MapScreen>(); }
    // A route without a destination reads as "none", which lets the tables compare plain strings
    // and never follows a null pointer.
    std::string destination() {
        return route().destination ? route().destination->name() : std::string("none");
    }
};

// Each step as the player sees it: the full map, the game's speed, the route and its arrows on
// the ground, and what the map's panel says.
TEST_F(MapScreenTest, KeysOpenTheMapRouteToAPlaceAndCloseIt) {
    struct Step {
        const char* what;
        Key key;
        bool mapShown;
        float timeScale;
        bool routeShown;
        const char* destination;
        const char* message;
    };
    // The rows form one continuous session: each starts from the state the row before left. The
    // last row therefore still expects the helipad route and its message, set two rows earlier,
    // with the map closed.
    const std::vector<Step> steps = {
        {"N opens the map and freezes the game", Key::N, true, 0, false, "none", ""},
        {"1 asks for the helipad", Key::Digit1, true, 0, true, "MapHelipad",
         "Route to the helipad set"},
        {"2 turns the route to the harbour", Key::Digit2, true, 0, true, "MapHarbour",
         "Route to the harbour set"},
        {"3 clears it", Key::Digit3, true, 0, false, "none", "Route cleared"},
        {"1 again", Key::Digit1, true, 0, true, "MapHelipad", "Route to the helipad set"},
        {"N closes the map and the game runs on", Key::N, false, 1, true, "MapHelipad",
         "Route to the helipad set"},
        {"1 does nothing with the map closed", Key::Digit1, false, 1, true, "MapHelipad",
         "Route to the helipad set"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        tap(s.key);
        game.step(1);
        EXPECT_EQ(scene.active("FullMap"), s.mapShown);
        EXPECT_FLOAT_EQ(scene.timeScale(), s.timeScale);
        EXPECT_EQ(route().isShowing(), s.routeShown);
        EXPECT_EQ(destination(), s.destination);
        EXPECT_EQ(game.label("FullMap/Box/Message"), s.message);
    }
    // The arrows lie on the ground once the game runs again.
    game.step(2);
    EXPECT_TRUE(scene.active("Navigation/World Route Arrows"));
}

TEST_F(MapScreenTest, TouchingTheCornerMapOpensItAndClosingRestoresTheSpeedItHad) {
    // Half speed tells a restored time scale from one merely reset to 1.
    game.engine().time().setTimeScale(0.5f);
    ASSERT_TRUE(game.click("TopHud/MinimapHud/MinimapButton"));
    EXPECT_TRUE(scene.active("FullMap"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
    ASSERT_TRUE(game.click("FullMap/Box/CloseMapButton"));
    EXPECT_FALSE(scene.active("FullMap"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0.5f);
}

TEST_F(MapScreenTest, TheMapStaysShutBehindThePauseMenu) {
    ASSERT_TRUE(game.click("TopHud/PauseButton"));
    tap(Key::N);
    EXPECT_FALSE(scene.active("FullMap"));
    // Even asked for directly while the game is frozen, it stays shut.
    screen().OpenMap();
    EXPECT_FALSE(scene.active("FullMap"));
    EXPECT_TRUE(scene.active("GameDialogues/PauseMenu"));
    EXPECT_FLOAT_EQ(scene.timeScale(), 0);
}

TEST_F(MapScreenTest, AMissionsRouteIsNotTakenOver) {
    // The destination is set on the route directly, not through the map, so the map must treat it
    // as somebody else's: neither 1 nor 3 may change it.
    GameObject& target = game.world().createObject("MissionTarget");
    target.transform().setPosition({100, 0, 100});
    route().destination = &target;
    route().startRoute();
    tap(Key::N);
    tap(Key::Digit1);
    EXPECT_EQ(destination(), "MissionTarget");
    EXPECT_EQ(game.label("FullMap/Box/Message"), "Follow the mission's route first");
    tap(Key::Digit3);
    EXPECT_TRUE(route().isShowing());
    EXPECT_EQ(destination(), "MissionTarget");
}

TEST_F(MapScreenTest, ARouteToAPlaceEndsWhenThePlayerGetsThere) {
    tap(Key::N);
    tap(Key::Digit1);
    tap(Key::N);
    const Vector3 pad = scene.object("MapHelipad").transform().position();
    // The two walks bracket the arrival distance: 25 m from the pad the route still shows, 12 m
    // from it the route has ended.
    scene.walkTo(pad + Vector3{25, 0.5f, 0});
    EXPECT_TRUE(route().isShowing()) << "25 m short of the pad";
    scene.walkTo(pad + Vector3{12, 0.5f, 0});
    EXPECT_FALSE(route().isShowing());
    // -1 means that the map has no place routed.
    EXPECT_EQ(screen().routedPlace(), -1);
    game.step(1);
    EXPECT_FALSE(scene.active("Navigation/World Route Arrows"));
}

TEST_F(MapScreenTest, TheRotationChoiceIsSavedAndComesBackWithTheNextScene) {
    EXPECT_FALSE(map().headingUp);
    tap(Key::N);
    tap(Key::H);
    EXPECT_TRUE(map().headingUp);
    EXPECT_EQ(game.label("FullMap/Box/RotationButton/Label"), "Heading up");
    // The default passed is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(scene.store().getInt(Keys::MinimapHeadingUp, 0), 1);

    scene.build();
    // map() goes through gc, so after the rebuild the controller is asked of the scene again.
    EXPECT_TRUE(scene.controller().MiniMap->headingUp);
    EXPECT_EQ(game.label("FullMap/Box/RotationButton/Label"), "Heading up");
}

}  // namespace
}  // namespace bl::test
