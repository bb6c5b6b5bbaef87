/*
 * Opens the main menu in a headless game: the profile and reward keys are stored before the scene
 * is activated, so that it starts from them.
 */
#include "tests/app/title_screen.h"

#include "content/scenes/scene_registry.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "game/state/keys.h"
#include "tests/support/headless_game.h"

namespace bl::test {

void openTitleScreen(HeadlessGame& game, bool dailyRewardOpen) {
    namespace Keys = ::game::Keys;
    content::registerScenes(game.engine().scenes());
    KeyValueStore& store = game.engine().store();
    store.setInt(Keys::Profile, 3);
    store.setString(Keys::LastClaimed, "");
    store.setInt(Keys::Day(0), 0);
    game.engine().scenes().activateNow("MainMenu");
    game.step(2);
    // The panel may be inactive by now, and the search must find it either way.
    game.world().findIncludingInactive("DailyReward")->setActive(dailyRewardOpen);
}

}  // namespace bl::test
