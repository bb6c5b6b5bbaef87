/*
 * Holds the game's first load until the privacy panel has been accepted. If the store already has
 * the acceptance, the load starts at once; otherwise the panel is shown and `Accept` records the
 * answer and loads. Both ways end in `LoadScene`, which hands the work to the global scene loader.
 */
#include "game/frontend/lumo_button_scene_load.h"

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/frontend/front_end_sound.h"
#include "game/services/analytics.h"
#include "game/state/keys.h"
#include "packages/sceneloader/scene_loader.h"

namespace game {

void Lumo_ButtonSceneLoad::start() {
    if (engine().store().getInt(Keys::PrivacyPolice, 0) != 0) {
        if (Pp) Pp->setActive(false);
        LoadScene();
    } else if (Pp) {
        Pp->setActive(true);
    }
}

void Lumo_ButtonSceneLoad::Accept() {
    FrontEndSound::Click();
    // Any value but 0 makes `start` skip the panel next time.
    engine().store().setInt(Keys::PrivacyPolice, 1);
    if (Pp) Pp->setActive(false);
    LoadScene();
    Analytics::Log(AnalyticsEvents::PP_Accept_Btn);
}

void Lumo_ButtonSceneLoad::TC(const std::string& Link) {
    FrontEndSound::Click();
    engine().application().openUrl(Link);
    Analytics::Log(AnalyticsEvents::PP_TermsAndConditions_Btn);
}

void Lumo_ButtonSceneLoad::LoadScene() {
    auto loader = bl::sceneloader::SceneLoader::global;
    if (!loader) {
        bl::logError("Lumo_ButtonSceneLoad: no scene loader to load the game");
        return;
    }
    // The name is used only when it is both asked for and filled in; with `byName` set and no
    // name, the load falls back to `sceneID`.
    if (byName && !sceneName.empty()) {
        loader->LoadScene(sceneName);
    } else {
        loader->LoadScene(sceneID);
    }
}

}  // namespace game
