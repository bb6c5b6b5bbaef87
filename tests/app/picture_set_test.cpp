#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/ui/picture_set.h"
#include "app/ui/ui_painter.h"
#include "content/scenes/scene_registry.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/lumo_loading_screen_ui.h"
#include "game/rewards/fortune_wheel.h"
#include "game/rewards/fortune_wheel_config.h"
#include "game/rewards/wheel_part.h"
#include "game/state/keys.h"
#include "tests/app/offscreen_frame.h"
#include "tests/app/title_screen.h"
#include "tests/support/headless_game.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

// Every picture a screen of the game names, set by the scene or later by its scripts (the prize
// pictures of the wheel, the loading screen's backdrops), is drawn as itself: nothing is left
// as the grey rounded stand-in of an unknown name.
TEST(Pictures, EveryPictureTheScreensNameIsDrawn) {
    HeadlessGame game;
    content::registerScenes(game.engine().scenes());
    for (const char* scene :
         {"Splash", "Privacy", "MainMenu", "PlayerSelection", "LevelSelection", "Gameplay"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(game.engine().scenes().activateNow(scene));
        game.step(2);
        std::set<std::string> unknown;
        std::size_t named = 0;
        for (const Image* img : game.world().findObjectsOfType<Image>(true)) {
            named += !img->sprite.empty();
            if (!app::UiPainter::drawsPicture(img->sprite)) {
                unknown.insert(img->sprite + " (" + img->gameObject().name() + ")");
            }
        }
        for (const auto* config : game.world().findObjectsOfType<game::FortuneWheelConfig>(true)) {
            for (const std::string& picture : config->AllReward) {
                if (!app::UiPainter::drawsPicture(picture)) unknown.insert(picture + " (prize)");
            }
        }
        for (const auto* screen :
             game.world().findObjectsOfType<game::Lumo_LoadingScreenUI>(true)) {
            for (const std::string& picture : screen->cacheBackgrounds) {
                if (!app::UiPainter::drawsPicture(picture)) unknown.insert(picture + " (backdrop)");
            }
        }
        EXPECT_GT(named, 0u);
        for (const std::string& u : unknown)
            ADD_FAILURE() << "drawn as a stand-in: " << u;
    }
    EXPECT_FALSE(app::UiPainter::drawsPicture("no_such_picture"));
}

class PictureShots : public OffscreenFrame {
  protected:
    HeadlessGame game;
};

// Each icon, white on a dark card, is a figure: it covers part of its square, neither nothing
// nor all of it as the stand-in does, and no two icons look alike.
TEST_F(PictureShots, IconsAreFiguresAndAllDiffer) {
    std::vector<std::string> icons;
    for (std::string_view n : app::PictureSet::names()) {
        if (n.starts_with("icon_")) icons.emplace_back(n);
    }
    icons.push_back("unknown_stand_in");
    constexpr float kCell = 100, kIcon = 80;
    game.engine().scenes().registerScene("Icons", 9, [&](World& w) {
        GameObject& canvas = content::ui::canvas(w, "Canvas");
        content::ui::rect(canvas, "Back", {{0, 0}, {0, 0}, {1280, 720}}, Color::hex(0x101828));
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const float x = 20 + static_cast<float>(i % 12) * kCell;
            const float y = 20 + static_cast<float>(i / 12) * kCell;
            content::ui::image(canvas, icons[i], {{0, 0}, {x, y}, {kIcon, kIcon}}, Color::white(),
                               icons[i]);
        }
    });
    game.engine().scenes().activateNow("Icons");
    game.step(2);
    Picture p = shoot(game.engine(), "icons");
    ASSERT_EQ(p.width, kWidth);
    auto cell = [&](std::size_t i) {
        std::vector<bool> lit;
        const int x0 = 20 + static_cast<int>(i % 12) * static_cast<int>(kCell);
        const int y0 = 20 + static_cast<int>(i / 12) * static_cast<int>(kCell);
        for (int y = y0; y < y0 + static_cast<int>(kIcon); ++y) {
            for (int x = x0; x < x0 + static_cast<int>(kIcon); ++x) {
                auto c = p.at(x, y);
                lit.push_back(c[0] + c[1] + c[2] > 3 * 140);
            }
        }
        return lit;
    };
    auto coverage = [](const std::vector<bool>& lit) {
        std::size_t n = 0;
        for (bool b : lit)
            n += b;
        return static_cast<float>(n) / static_cast<float>(lit.size());
    };
    const std::vector<bool> standIn = cell(icons.size() - 1);
    EXPECT_GT(coverage(standIn), 0.9f) << "the stand-in fills its square";
    std::vector<std::vector<bool>> shapes;
    for (std::size_t i = 0; i + 1 < icons.size(); ++i) {
        SCOPED_TRACE(icons[i]);
        shapes.push_back(cell(i));
        const float covered = coverage(shapes.back());
        EXPECT_GT(covered, 0.06f) << "next to nothing is drawn";
        EXPECT_LT(covered, 0.75f) << "a filled square, not a figure";
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            std::size_t differ = 0;
            for (std::size_t k = 0; k < shapes[i].size(); ++k)
                differ += shapes[i][k] != shapes[j][k];
            EXPECT_GT(differ, shapes[i].size() / 25) << icons[i] << " looks like " << icons[j];
        }
    }
}

// The prize wheel's face turns with the labels riding on it: under every segment's label lies
// that segment's own colour, at rest and in the middle of a spin.
TEST_F(PictureShots, ThePrizeWheelTurnsWithItsLabels) {
    content::registerScenes(game.engine().scenes());
    KeyValueStore& store = game.engine().store();
    store.setInt(Keys::Profile, 3);
    store.setInt(Keys::FirstTime, 1);
    store.setInt(Keys::SpinAvail, 1);
    game.engine().scenes().activateNow("MainMenu");
    game.step(2);
    GameObject* wheelScreen = game.world().findIncludingInactive("SpinWheelCanvas");
    ASSERT_NE(wheelScreen, nullptr);
    wheelScreen->setActive(true);
    game.engine().world().findIncludingInactive("MainMenuCanvas")->setActive(false);
    game.step(2);
    game::FortuneWheel* wheel = game::FortuneWheel::Instance().get();
    ASSERT_NE(wheel, nullptr);
    UiSystem& ui = game.engine().ui();
    auto check = [&](const char* shot) {
        SCOPED_TRACE(shot);
        Picture p = shoot(game.engine(), shot);
        ASSERT_EQ(p.width, kWidth);
        const Vector2 centre =
            ui.screenRect(*wheel->wheelToRotate->getComponent<RectTransform>()).center();
        const float scale =
            ui.screenRect(*wheel->wheelToRotate->getComponent<RectTransform>()).width / 440;
        int seen = 0;
        for (const auto* part : game.world().findObjectsOfType<game::WheelPart>()) {
            const Vector2 at = ui.screenRect(*part->getComponent<RectTransform>()).center();
            Vector2 d = at - centre;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            ASSERT_GT(length, 1);
            d = d * (1 / length);
            // Between the hub and the label, on the segment's middle line.
            const Vector2 probe = centre + d * (95 * scale);
            const auto mean = p.mean({probe.x - 3, probe.y - 3, 6, 6});
            const Color want = app::PictureSet::wheelSegmentColor(part->myIndex);
            const float off = std::fabs(mean[0] - want.r * 255) +
                              std::fabs(mean[1] - want.g * 255) + std::fabs(mean[2] - want.b * 255);
            EXPECT_LT(off, 40) << "segment " << part->myIndex << " at " << probe.x << ","
                               << probe.y;
            ++seen;
        }
        EXPECT_EQ(seen, app::PictureSet::kWheelSegments);
    };
    check("prize_wheel_rest");
    wheel->onClickSpinNow();
    // On until the disc stands well round from where it started, where a face that did not turn
    // would show other segments' colours under the labels.
    auto turned = [&] {
        const float a = std::fmod(std::fmod(wheel->WheelAngle(), 360.0f) + 360.0f, 360.0f);
        return a > 60 && a < 300;
    };
    for (int frame = 0; frame < 600 && !turned(); ++frame)
        game.step();
    ASSERT_TRUE(wheel->spinning);
    ASSERT_TRUE(turned()) << wheel->WheelAngle();
    check("prize_wheel_spinning");
}

// The keyboard's focus is drawn: a gold ring just outside the focused control, which moves with
// the arrows and leaves the control it left.
TEST_F(PictureShots, TheFocusRingFollowsTheArrows) {
    openTitleScreen(game, false);
    UiSystem& ui = game.engine().ui();
    auto ringAround = [&](const Picture& p, const char* path) {
        const Rect r = ui.screenRect(*game.object(path).getComponent<RectTransform>());
        // A strip a few pixels above the control's top edge, along its middle.
        const auto m = p.mean({r.x + r.width * 0.3f, r.y - 7, r.width * 0.4f, 3});
        return m[0] > 170 && m[1] > 130 && m[2] < 120;
    };
    auto tap = [&](Key k) {
        game.engine().input().setKey(k, true);
        game.step();
        game.engine().input().setKey(k, false);
        game.step();
    };
    tap(Key::Down);
    ASSERT_NE(ui.focused(), nullptr);
    const std::string below = ui.focused()->name();
    tap(Key::Up);
    ASSERT_EQ(ui.focused()->name(), "PlayButton");
    Picture first = shoot(game.engine(), "focus_play");
    EXPECT_TRUE(ringAround(first, "MainMenuCanvas/MenuPage/PlayButton"));
    tap(Key::Down);
    ASSERT_EQ(ui.focused()->name(), below);
    Picture second = shoot(game.engine(), "focus_moved");
    EXPECT_FALSE(ringAround(second, "MainMenuCanvas/MenuPage/PlayButton"));
    EXPECT_TRUE(ringAround(second, ("MainMenuCanvas/MenuPage/Dock/" + below).c_str()));
}

}  // namespace
}  // namespace bl::test
