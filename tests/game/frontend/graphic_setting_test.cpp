#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/quality_settings.h"
#include "game/frontend/graphic_setting.h"
#include "game/state/keys.h"
#include "tests/support/headless_game.h"

namespace {

namespace Keys = game::Keys;

using bl::test::HeadlessGame;

// A choice on the settings panel is saved and reaches the renderer at once; an index that is
// not a level changes neither.
TEST(GraphicSetting, AChosenLevelIsSavedAndPushedToTheRenderer) {
    HeadlessGame game;
    auto& setting = game.world().createObject("Settings").addComponent<game::GraphicSetting>();
    struct Step {
        int chosen;
        const char* saved;
        const char* drawnAt;
    };
    const Step steps[] = {{2, "High", "High"},
                          {0, "Low", "Low"},
                          {7, "Low", "Low"},
                          {-1, "Low", "Low"},
                          {1, "Medium", "Medium"}};
    for (const Step& s : steps) {
        setting.updateGraphics(s.chosen);
        EXPECT_EQ(game.engine().store().getString(Keys::QualityLevel, ""), s.saved) << s.chosen;
        EXPECT_EQ(game.engine().quality().levelName(), s.drawnAt) << s.chosen;
    }
}

}  // namespace
