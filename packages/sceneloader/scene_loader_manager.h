#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "packages/sceneloader/loading_screen.h"

namespace bl::sceneloader {

// The loader's shared data: the tips shown while loading and the record of each scene.
class SceneLoaderManager : public Component {
  public:
    std::vector<std::string> tips;
    std::vector<SceneLoadInfo> scenes;

    // The record of a scene, or a plain one named after it.
    SceneLoadInfo infoFor(const std::string& sceneName) const;
};

}  // namespace bl::sceneloader
