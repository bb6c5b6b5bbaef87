/*
 * Gives the scene manager a name, a build index and a builder function for each scene. For the
 * five scenes in the Scenes enum, name and index both come from the same enumerator, so reordering
 * the enum also changes the build indices.
 */
#include "content/scenes/scene_registry.h"

#include "content/scenes/gameplay_scene.h"
#include "content/scenes/level_selection_scene.h"
#include "content/scenes/main_menu_scene.h"
#include "content/scenes/player_selection_scene.h"
#include "content/scenes/privacy_scene.h"
#include "content/scenes/splash_scene.h"
#include "engine/scene/scene_manager.h"
#include "game/state/scenes.h"

namespace content {

using game::sceneName;
using game::Scenes;

void registerScenes(bl::SceneManager& scenes) {
    scenes.registerScene(sceneName(Scenes::Splash), static_cast<int>(Scenes::Splash), buildSplash);
    scenes.registerScene(sceneName(Scenes::MainMenu), static_cast<int>(Scenes::MainMenu),
                         buildMainMenu);
    scenes.registerScene(sceneName(Scenes::PlayerSelection),
                         static_cast<int>(Scenes::PlayerSelection), buildPlayerSelection);
    scenes.registerScene(sceneName(Scenes::LevelSelection),
                         static_cast<int>(Scenes::LevelSelection), buildLevelSelection);
    scenes.registerScene(sceneName(Scenes::Gameplay), static_cast<int>(Scenes::Gameplay),
                         buildGameplay);
    // Name and index come from privacy_scene.h, not from the enum. The splash scene uses the same
    // constant as its next scene, and no Scenes enumerator may take its value, 5.
    scenes.registerScene(kPrivacySceneName, kPrivacyBuildIndex, buildPrivacy);
}

}  // namespace content
