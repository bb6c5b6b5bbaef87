#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/routine/async_operation.h"
#include "packages/sceneloader/loading_screen.h"

namespace bl::sceneloader {

class SceneLoaderManager;

// Loads one scene at a time in the background behind a loading screen, holds the new scene
// back until the screen has shown the bar full (and, by the skip type, the player has asked to
// go on), then lets it in. The loader and its screen live on objects kept across scene
// changes; the first loader to wake is `global`, and a later copy removes itself.
class SceneLoader : public Component {
  public:
    static Ref<SceneLoader> global;

    Ref<Component> screen;  // the LoadingScreenUI shown while loading
    Ref<SceneLoaderManager> manager;

    // Settings of the loading screen (speeds are per second of its frame time).
    float fadeInSpeed = 2;
    float fadeOutSpeed = 2;
    bool useTimeScale = false;  // follow the game's time scale, else real time
    bool useBackgrounds = true;
    bool showDescription = true;
    float timePerBackground = 4;
    float backgroundFadeSpeed = 2;
    float timeBetweenBackground = 0.3f;
    bool randomTips = false;
    float timePerTip = 3;
    float tipFadeSpeed = 2;
    bool fadeLoadingBarOnFinish = true;
    float loadingCircleSpeed = 180;  // degrees per second
    std::string loadingTextFormat = "{0}%";
    float audioVolume = 0.6f;
    float audioFadeSpeed = 1;
    AudioClipRef backgroundAudio;
    SkipType skipType = SkipType::None;

    // The package's own stepping: how fast the shown progress may rise (a full bar takes at
    // least 1 / progressSpeed seconds), and how long a finished load waits before it goes on
    // by itself (skip type None).
    float progressSpeed = 0.5f;
    float autoContinueSeconds = 1.2f;

    enum class State { Idle, Loading, Finished, Entering };
    State state() const { return state_; }
    bool isLoading() const { return state_ != State::Idle; }
    // The running load, or null.
    const std::shared_ptr<AsyncOperation>& operation() const { return operation_; }
    const SceneLoadInfo& currentScene() const { return current_; }
    SkipType currentSkipType() const { return current_.skipType.value_or(skipType); }
    // Seconds of this frame, as the loading screen counts them.
    float deltaTime() const;

    // Starts loading behind the loading screen; false (with a warning) while another load runs
    // or for an unknown scene.
    bool LoadScene(const std::string& sceneName);
    bool LoadScene(int buildIndex);
    // The continue button of a loading screen that waits for it.
    void Continue();
    // Called by the screen when its fade into the new scene is done.
    void allowActivation();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    LoadingScreenUI* ui() const;
    void enter();

    State state_ = State::Idle;
    std::shared_ptr<AsyncOperation> operation_;
    SceneLoadInfo current_;
    float delayed_ = 0;
    float finishedFor_ = 0;
    bool initialised_ = false;
};

}  // namespace bl::sceneloader
