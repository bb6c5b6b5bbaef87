/*
 * Looks up a scene's record by exact name; the first match wins, and a miss returns a
 * default-built one.
 */
#include "packages/sceneloader/scene_loader_manager.h"

namespace bl::sceneloader {

SceneLoadInfo SceneLoaderManager::infoFor(const std::string& sceneName) const {
    for (const SceneLoadInfo& s : scenes) {
        if (s.sceneName == sceneName) return s;
    }
    SceneLoadInfo plain;
    plain.sceneName = sceneName;
    plain.displayName = sceneName;
    return plain;
}

}  // namespace bl::sceneloader
