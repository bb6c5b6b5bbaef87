/*
 * Starts a timer whose lambda reads NextSceneIndex when it fires, so a change during the wait
 * still counts.
 */
#include "game/state/game_initializer.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"

namespace game {

void GameInitializer::start() {
    invoke("LoadNextScene", kSplashSeconds,
           [this] { engine().scenes().loadSceneAsync(NextSceneIndex); });
}

}  // namespace game
