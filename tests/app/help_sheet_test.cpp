#include <gtest/gtest.h>

#include <string>

#include "app/input/bindings.h"
#include "app/ui/help_overlay.h"
#include "content/scenes/scene_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/frontend/screen_keys.h"
#include "game/state/keys.h"
#include "tests/support/headless_game.h"

namespace bl::test {

namespace Keys = game::Keys;
namespace {

using app::HelpOverlay;

bool lists(const HelpOverlay::Sheet& sheet, const std::string& action) {
    for (const auto& r : sheet.rows) {
        if (r.action == action) return true;
    }
    return false;
}

// F1 lists the keys of what is in view: a front-end screen's own, a panel's over its screen
// while the panel is open, and the general controls where nothing lists its own (the city).
TEST(HelpSheet, ListsTheKeysOfTheScreenInView) {
    struct Case {
        const char* scene;
        const char* openPanel;  // shown over the screen first, or null
        const char* title;
        const char* action;  // a row the sheet must hold
    };
    const Case cases[] = {
        {"Privacy", nullptr, "Privacy", "Accept and play"},
        {"MainMenu", nullptr, "Main menu", "Play"},
        {"MainMenu", "SpinWheelCanvas", "Lucky spin",
         "Spin the wheel (a video when no spin is left)"},
        {"MainMenu", "DailyReward", "Daily reward", "Claim today's reward"},
        {"MainMenu", "Shop", "Store", "Close the store"},
        {"PlayerSelection", nullptr, "Garage", "Move between buttons"},
        {"LevelSelection", nullptr, "Mode selection", "Play a mode or a level"},
        {"Gameplay", nullptr, "Controls", app::defaultBindings().front().action},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.openPanel ? std::string(" + ") + c.openPanel : ""));
        HeadlessGame game;
        content::registerScenes(game.engine().scenes());
        game.engine().store().setInt(Keys::Profile, 3);
        game.engine().store().setString(Keys::LastClaimed, "");
        ASSERT_TRUE(game.engine().scenes().activateNow(c.scene));
        game.step(2);
        // The daily reward opens by itself on a first visit; only the case that wants it keeps it.
        if (GameObject* daily = game.world().findIncludingInactive("DailyReward")) {
            daily->setActive(false);
        }
        if (c.openPanel) {
            GameObject* panel = game.world().findIncludingInactive(c.openPanel);
            ASSERT_NE(panel, nullptr);
            panel->setActive(true);
            game.step();
        }
        const HelpOverlay::Sheet sheet = HelpOverlay::sheetFor(game.engine());
        EXPECT_EQ(sheet.title, c.title);
        EXPECT_TRUE(lists(sheet, c.action)) << c.action;
        if (std::string(c.title) == "Controls") {
            EXPECT_EQ(sheet.rows.size(), app::defaultBindings().size());
        } else {
            EXPECT_TRUE(lists(sheet, "Back, close a panel")) << "every screen says how to go back";
        }
        if (c.openPanel) {
            // Closed again, the screen's own keys come back.
            game.world().findIncludingInactive(c.openPanel)->setActive(false);
            game.step();
            EXPECT_EQ(HelpOverlay::sheetFor(game.engine()).title, "Main menu");
        }
    }
}

}  // namespace
}  // namespace bl::test
