#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bl::sceneloader {

class SceneLoader;

// What the loader does once the scene is ready: wait for nothing (continue by itself), for the
// continue button, for nothing at all before the bar is full, for nothing and fill the bar at
// once, or for any key or touch.
enum class SkipType { None = 0, Button = 1, Instant = 2, InstantComplete = 3, AnyKey = 4 };

// One scene as the loading screen presents it.
struct SceneLoadInfo {
    std::string sceneName;    // the registered name
    std::string displayName;  // shown as the loading screen's title
    std::string description;
    std::optional<SkipType> skipType;      // none: the loader's own
    std::vector<std::string> backgrounds;  // picture names for the slideshow
};

// The screen a loader shows while it loads. The loader calls these in this order: Init once,
// then per load SetupUIForScene, OnUpdate every frame with UpdateLoadProgress while loading,
// OnFinish when the scene is ready, TransitionToScene when it is time to enter (the screen
// calls SceneLoader::allowActivation when its fade is done), and ResetUI once the new scene is
// in.
class LoadingScreenUI {
  public:
    virtual ~LoadingScreenUI() = default;
    virtual void Init(SceneLoader& loader) = 0;
    virtual void SetupUIForScene(const SceneLoadInfo& info) = 0;
    virtual void OnUpdate() = 0;
    // `value` is the load's own progress (0..1); `delayedValue` the smoothed one shown.
    virtual void UpdateLoadProgress(float value, float delayedValue) = 0;
    virtual void OnFinish() = 0;
    virtual void TransitionToScene() = 0;
    virtual void ResetUI() = 0;
};

}  // namespace bl::sceneloader
