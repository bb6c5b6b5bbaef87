#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/scene_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/keep_clear_of_banners.h"
#include "tests/game/ads/ads_fixture.h"

namespace bl::test {
namespace {

using game::KeepClearOfBanners;

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct DropCase {
    const char* name;
    Rect widget;
    std::vector<Rect> banners;
    float drop;
};

class DropBelow : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropBelow, MovesDownJustBelowWhatCoversIt) {
    const DropCase& c = GetParam();
    EXPECT_FLOAT_EQ(KeepClearOfBanners::DropBelow(c.widget, c.banners, 8), c.drop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DropBelow,
    ::testing::Values(
        DropCase{"NoBanner", {300, 2, 240, 56}, {}, 0},
        DropCase{"BannerBeside", {860, 2, 240, 56}, {{480, 0, 320, 50}}, 0},
        DropCase{"BannerOver", {300, 2, 240, 56}, {{200, 0, 320, 50}}, 56},
        // Touching edges are not covering; the margin below the ad is kept.
        DropCase{"EdgeToEdge", {520, 2, 240, 56}, {{200, 0, 320, 50}}, 0},
        DropCase{"JustWithinTheMargin", {300, 55, 240, 56}, {{200, 0, 320, 50}}, 3},
        // Moved below the banner it lands on a medium rectangle: below both.
        DropCase{
            "BannerThenMrec", {300, 2, 240, 56}, {{200, 0, 320, 50}, {250, 90, 300, 250}}, 346},
        DropCase{"MrecElsewhere", {300, 2, 240, 56}, {{200, 0, 320, 50}, {0, 600, 300, 250}}, 56}),
    [](const auto& info) { return info.param.name; });

// The menu and the garage with the ad facade the start-up scene leaves behind: the mediation's
// top-centre test banner shows on both.
struct ScreenCase {
    const char* name;
    const char* scene;
    float width, height;
    bool banner;                // the top banner left on the screen
    bool cashMoved, gemsMoved;  // the counter stands lower than it was built
};

class CountersClearOfBanners : public AdsFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    GameObject* counter(const char* name) {
        for (const auto& root : game.world().objects()) {
            if (!root) continue;
            if (Transform* t = root->transform().find(name)) return &t->gameObject();
        }
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    Rect rectOf(GameObject& o) {
        return game.engine().ui().screenRect(*o.getComponent<RectTransform>());
    }
    // Where the counter was built: its top 30 canvas units below the screen's.
    float builtTop(GameObject& o) {
        UiSystem& ui = game.engine().ui();
        return 30 * ui.scale(*ui.canvasOf(o));
    }
};

TEST_P(CountersClearOfBanners, StandBelowABannerOnlyWhileItCoversThem) {
    const ScreenCase& c = GetParam();
    startedFacade();
    game.world().dontDestroyOnLoad(ads->gameObject());
    content::registerScenes(game.engine().scenes());
    game.engine().ui().setScreenSize({c.width, c.height});
    game.engine().scenes().activateNow(c.scene);
    game.step(2);
    // The menu asks for the top banner itself; the garage keeps the one the menu left up.
    if (c.banner) {
        ads->ShowTopBannerWithMediation();
    } else {
        ads->HideAllBanners();
    }
    game.step(2);
    const std::vector<Rect> banners = ads->BannersOnScreen();
    ASSERT_EQ(banners.empty(), !c.banner);
    for (const char* name : {"CashCounter", "GemsCounter"}) {
        GameObject* o = counter(name);
        ASSERT_NE(o, nullptr);
        const bool moved = name == std::string("CashCounter") ? c.cashMoved : c.gemsMoved;
        const Rect r = rectOf(*o);
        for (const Rect& b : banners)
            EXPECT_FALSE(overlaps(r, b)) << name << " is under an ad";
        EXPECT_LT(r.y + r.height, c.height / 2) << name << " stays near the top";
        if (moved) {
            EXPECT_GT(r.y, builtTop(*o) + 1) << name << " should have moved down";
        } else {
            EXPECT_NEAR(r.y, builtTop(*o), 0.5f) << name << " should stand where it was built";
        }
    }
    if (!c.banner) return;
    // The banner goes: the counters go back where they were built.
    ads->HideAllBanners();
    game.step(2);
    EXPECT_TRUE(ads->BannersOnScreen().empty());
    for (const char* name : {"CashCounter", "GemsCounter"}) {
        GameObject* o = counter(name);
        ASSERT_NE(o, nullptr);
        EXPECT_NEAR(rectOf(*o).y, builtTop(*o), 0.5f) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CountersClearOfBanners,
    // Wide, the top-centre banner's end reaches over the cash counter's coin; upright, over the
    // whole cash counter; the gem counter at the corner stays clear of it.
    ::testing::Values(ScreenCase{"MenuWide", "MainMenu", 1280, 720, true, true, false},
                      ScreenCase{"MenuWideNoBanner", "MainMenu", 1280, 720, false, false, false},
                      ScreenCase{"MenuUpright", "MainMenu", 720, 1280, true, true, false},
                      ScreenCase{"MenuUprightNoBanner", "MainMenu", 720, 1280, false, false, false},
                      ScreenCase{"MenuTallPhone", "MainMenu", 1080, 2400, true, true, false},
                      ScreenCase{"GarageWide", "PlayerSelection", 1280, 720, true, true, false},
                      ScreenCase{"GarageUpright", "PlayerSelection", 720, 1280, true, true, false},
                      ScreenCase{"GarageUprightNoBanner", "PlayerSelection", 720, 1280, false,
                                 false, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bl::test
