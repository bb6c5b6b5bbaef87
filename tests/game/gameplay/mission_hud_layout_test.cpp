#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads_manager.h"
#include "tests/game/gameplay/missions_fixture.h"

namespace bl::test {
namespace {

std::string pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

bool under(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

float overlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The screen as a player sees it during a mission, at one screen size.
class MissionHudLayout : public MissionsTest, public ::testing::WithParamInterface<Vector2> {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        game.engine().ui().setScreenSize(GetParam());
    }
    // The drawn rectangles that overlap one of `widgets` without being part of it (nor one of
    // its parents), as "widget x other". Fades and dimmers that fill the screen do not count;
    // with `within` set, only rectangles under that root object do.
    std::vector<std::string> clashes(const std::vector<std::string>& widgets,
                                     const std::string& within = "") {
        UiSystem& ui = game.engine().ui();
        const Vector2 screen = ui.screenSize();
        std::vector<GameObject*> roots;
        for (const std::string& w : widgets) {
            GameObject& o = scene.object(w);
            if (ui.visible(o)) roots.push_back(&o);
        }
        std::vector<std::string> out;
        for (Canvas* canvas : ui.canvases()) {
            if (!within.empty() && canvas->gameObject().name() != within) continue;
            for (Graphic* g : ui.paintOrder(*canvas)) {
                if (!dynamic_cast<Image*>(g) || g->color.a <= 0.01f) continue;
                GameObject& o = g->gameObject();
                if (!ui.visible(o)) continue;
                const Rect r = ui.screenRect(*o.getComponent<RectTransform>());
                if (r.width >= screen.x * 0.95f && r.height >= screen.y * 0.95f) continue;
                for (GameObject* root : roots) {
                    if (under(o, *root) || under(*root, o)) continue;
                    const Rect m = ui.screenRect(*root->getComponent<RectTransform>());
                    if (overlapArea(r, m) > 1) out.push_back(pathOf(*root) + " x " + pathOf(o));
                }
            }
        }
        return out;
    }
    // The HUD's drawn rectangles that show.
    std::vector<std::string> hudShowing() {
        UiSystem& ui = game.engine().ui();
        std::vector<std::string> out;
        for (Canvas* canvas : ui.canvases()) {
            const std::string& name = canvas->gameObject().name();
            if (name != "TopHud" && name != "OfferHud" && name != "MissionHud" &&
                name != "VehicleHud" && name != "TpsCanvas")
                continue;
            for (Graphic* g : ui.paintOrder(*canvas))
                if (g->color.a > 0.01f && ui.visible(g->gameObject()))
                    out.push_back(pathOf(g->gameObject()));
        }
        return out;
    }
    void expectClear(const std::vector<std::string>& found, const char* step) {
        for (const std::string& c : found)
            ADD_FAILURE() << step << ": " << c;
    }
    const std::vector<std::string> kMissionWidgets = {
        "TopHud/ObjectiveBox", "TopHud/ObjectiveBox/MissionStatObj", "MissionHud/Arrests",
        "MissionHud/StartTimer", "TopHud/Timer"};
};

// A chase in the car and one on the motorbike, from a free-cash offer's MREC through the hold,
// the chase, the arrest scene and the complete panel: no advertisement, offer clock or other
// control lies over the mission's widgets, the objective box reads the mission, and the end
// scene has the screen to itself.
TEST_P(MissionHudLayout, NothingSitsOverTheMissionWidgetsFromTheStartToTheReward) {
    struct Case {
        int m;
        const char* target;
    };
    scene.enterCar();
    pastTheAd();
    // From the car: the motorbike mission puts the officer on the motorbike.
    for (const Case& c : {Case{6, "DRANK WINE"}, Case{3, "RESCUE CHILD"}}) {
        SCOPED_TRACE(c.m);
        // In free roam the objective box reads the roaming line and the clock's box shows.
        EXPECT_EQ(game.label("TopHud/ObjectiveBox/Objective"), "Patrol the city");
        EXPECT_TRUE(scene.active("OfferHud/OfferClock"));
        expectClear(clashes({"OfferHud/OfferClock"}), "roaming");
        if (c.m == 6) {
            // A moment in a parking bay: its bar lies over the objective box, clear of the rest.
            auto* body = scene.object("PoliceCar").getComponent<Rigidbody>();
            const Vector3 was = body->position();
            Vector3 bay =
                scene.object("ParkingBays/ParkingRow0/Bay2/Target").transform().position();
            bay.y = was.y;
            body->setPosition(bay);
            runGameTime(0.1);
            EXPECT_TRUE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
            expectClear(clashes({"TopHud/ObjectiveBox/ParkingBar", "OfferHud/OfferClock"}),
                        "parking");
            body->setPosition(was);
            runGameTime(0.1);
            EXPECT_FALSE(scene.active("TopHud/ObjectiveBox/ParkingBar"));
        }
        // The free-cash offer's MREC was up when the call came; neither it nor the banner
        // covers the offers.
        ads->ShowMediumRect();
        ASSERT_TRUE(ads->ShowingMediumRectNow);
        scene.object("MissionOffers/FreeCashPanel").setActive(true);
        expectClear(clashes({"MissionOffers/FreeCashPanel/Box"}, "TestBannerCanvas"), "free cash");
        scene.object("MissionOffers/FreeCashPanel").setActive(false);
        const std::string panel = "MissionOffers/Mission" + std::to_string(c.m);
        scene.object(panel).setActive(true);
        expectClear(clashes({panel + "/Phone"}, "TestBannerCanvas"), "offer");
        acceptMission(c.m);
        game.step(1);
        EXPECT_FALSE(ads->ShowingMediumRectNow) << "the MREC went with the mission's start";
        EXPECT_TRUE(scene.active("MissionHud/StartTimer"));
        EXPECT_FALSE(scene.active("OfferHud/OfferClock")) << "no next call during a mission";
        expectClear(clashes(kMissionWidgets), "hold");
        runGameTime(6);
        EXPECT_EQ(game.label("TopHud/ObjectiveBox/Objective"), c.target);
        EXPECT_EQ(game.label("TopHud/ObjectiveBox/MissionStatObj/MissionTarget"), c.target);
        EXPECT_TRUE(scene.active("TopHud/Timer"));
        EXPECT_TRUE(scene.active("MissionHud/Arrests"));
        EXPECT_FALSE(scene.active("MissionHud/StartTimer"));
        expectClear(clashes(kMissionWidgets), "chase");

        // The arrest: the staged scene has the screen, the minimap corner included.
        cut->CutScenesOn();
        runGameTime(1.5);
        ASSERT_TRUE(scene.active("EndSceneCanvas"));
        expectClear(hudShowing(), "end scene");
        // The staged shot keeps the set's width in the picture on a narrower screen.
        const float wide = GetParam().x / GetParam().y >= 16.0f / 9 - 0.01f ? 50
                           : GetParam().x > GetParam().y                    ? 63.7f
                                                                            : 100;
        auto* shot = scene.object("EndScenes/EndScene" + std::to_string(c.m) + "/ShotCamera")
                         .getComponent<Camera>();
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->fieldOfView, wide, 0.2f);
        runGameTime(7.5);
        EXPECT_EQ(game.label("TopHud/ObjectiveBox/Objective"), "Patrol the city");
        runGameTime(3.1);
        ASSERT_TRUE(scene.active("MissionResults/LevelComplete"));
        // The complete panel's MREC and banner keep off its box.
        expectClear(clashes({"MissionResults/LevelComplete/Box"}, "TestBannerCanvas"), "complete");
        ASSERT_TRUE(game.click("MissionResults/LevelComplete/Box/ContinueButton"));
        pastTheAd();
        game.step(1);
        EXPECT_TRUE(scene.active("OfferHud/OfferClock"));
    }
}

std::string sizeName(const ::testing::TestParamInfo<Vector2>& info) {
    return std::to_string(static_cast<int>(info.param.x)) + "x" +
           std::to_string(static_cast<int>(info.param.y));
}
INSTANTIATE_TEST_SUITE_P(Screens, MissionHudLayout,
                         ::testing::Values(Vector2{1920, 1080}, Vector2{1024, 768},
                                           Vector2{720, 1280}),
                         sizeName);

}  // namespace
}  // namespace bl::test
