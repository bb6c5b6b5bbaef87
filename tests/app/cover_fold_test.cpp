#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "app/ui/ui_painter.h"
#include "content/scenes/scene_registry.h"
#include "content/ui/ui_kit.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "game/state/keys.h"
#include "tests/app/offscreen_frame.h"
#include "tests/app/street_scene.h"
#include "tests/support/headless_game.h"

namespace bl::test {
namespace {

namespace Keys = game::Keys;

struct FoldCase {
    const char* name;
    bool street, title, dailyReward, secondCover;
    int folded;  // covers folded into the frame
};

void PrintTo(const FoldCase& c, std::ostream* out) {
    *out << c.name;
}

class FoldedCover : public OffscreenFrame, public ::testing::WithParamInterface<FoldCase> {
  protected:
    HeadlessGame game;

    void build(const FoldCase& c) {
        if (c.street) buildStreetScene(game.world());
        if (c.title) {
            // A returning player's title screen, with today's reward not yet claimed.
            content::registerScenes(game.engine().scenes());
            KeyValueStore& store = game.engine().store();
            store.setInt(Keys::Profile, 3);
            store.setString(Keys::LastClaimed, "");
            store.setInt(Keys::Day(0), 0);
            game.engine().scenes().activateNow("MainMenu");
            game.step(2);
            game.world().findIncludingInactive("DailyReward")->setActive(c.dailyReward);
        }
        if (c.secondCover) {
            // A half-dark cover over the whole screen, above every other canvas.
            GameObject& canvas = content::ui::canvas(game.world(), "TestCover", 1000);
            content::ui::layer(canvas, "Cover").addComponent<Image>().color = {0, 0, 0, 0.5f};
        }
        game.step();
    }
};

// A see-through cover over the whole screen is not blended over what it covers when that
// hides the world: what lies under it takes its tint, and the frame is the one drawing it gives
// (to a level of rounding). Over the world it is drawn as it is.
TEST_P(FoldedCover, TintsWhatItCoversOverTheBackdropAndThePictureStaysTheSame) {
    const FoldCase& c = GetParam();
    build(c);
    app::UiPainter& painter = presenter_->painter();
    painter.setFoldCovers(true);
    const Picture folded = shoot(game.engine(), std::string("cover_fold_") + c.name);
    EXPECT_EQ(painter.foldedCovers(), c.folded);
    painter.setFoldCovers(false);
    const Picture drawn = shoot(game.engine(), std::string("cover_drawn_") + c.name);
    EXPECT_EQ(painter.foldedCovers(), 0);
    painter.setFoldCovers(true);
    ASSERT_EQ(folded.rgba.size(), drawn.rgba.size());
    int most = 0, differing = 0;
    for (std::size_t i = 0; i < folded.rgba.size(); ++i) {
        const int d = std::abs(folded.rgba[i] - drawn.rgba[i]);
        most = std::max(most, d);
        differing += d > 1;
    }
    // Each folded cover may round a colour byte once more than drawing it does.
    EXPECT_LE(most, c.folded == 0 ? 0 : 1 + c.folded)
        << differing << " values differ by more than 1";
    EXPECT_GT(folded.distinctColors(), 20) << "the frame is blank";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FoldedCover,
    ::testing::Values(FoldCase{"daily_reward_over_the_title", false, true, true, false, 1},
                      FoldCase{"title_alone", false, true, false, false, 0},
                      FoldCase{"a_second_cover_over_the_daily_reward", false, true, true, true, 2},
                      FoldCase{"a_cover_over_the_street", true, false, false, true, 0}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bl::test
