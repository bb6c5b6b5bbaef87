#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/random/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "packages/sceneloader/loading_screen.h"
#include "packages/sceneloader/scene_loader.h"
#include "packages/sceneloader/scene_loader_manager.h"

namespace game {

class AdsManager;

// The full loading screen of the way into the game: a background slideshow, rotating tips,
// fades in and out, music, the progress bar and its text, the skip prompt or continue button,
// and an app-open advertisement when the bar nears its end. Driven by the scene loader through
// its LoadingScreenUI calls; all its fades run on the loader's frame time.
class Lumo_LoadingScreenUI : public bl::Component, public bl::sceneloader::LoadingScreenUI {
  public:
    bl::Ref<bl::Text> SceneNameText;
    bl::Ref<bl::Text> DescriptionText;
    bl::Ref<bl::Text> ProgressText;
    bl::Ref<bl::Text> TipText;
    bl::Ref<bl::Image> BackgroundImage;
    bl::Ref<bl::Image> FilledImage;
    bl::Ref<bl::Slider> LoadBarSlider;
    bl::Ref<bl::GameObject> ContinueUI;
    bl::Ref<bl::GameObject> RootUI;
    bl::Ref<bl::GameObject> FlashImage;
    bl::Ref<bl::GameObject> SkipKeyText;
    bl::Ref<bl::GameObject> LoadingCircle;
    bl::Ref<bl::CanvasGroup> LoadingCircleCanvas;
    bl::Ref<bl::CanvasGroup> FadeImageCanvas;
    bl::Ref<bl::CanvasGroup> RootAlpha;
    bl::Ref<bl::CanvasGroup> BackgroundAlpha;
    bl::Ref<bl::CanvasGroup> LoadingBarAlpha;
    std::vector<std::string> cacheTips;
    std::vector<std::string> cacheBackgrounds;
    bool isTipFadeOut = false;
    int CurrentTip = 0;
    int CurrentBackground = 0;
    bool appOpenCalled = false;
    bl::Ref<AdsManager> AppOpen;
    bl::Ref<bl::AudioSource> audioSource;

    // Seconds between a tip's fade-out and the next tip's fade-in.
    static constexpr float kTipGap = 0.75f;
    // Where the bar's progress asks for the app-open advertisement.
    static constexpr float kAppOpenAt = 0.95f;

    void Init(bl::sceneloader::SceneLoader& loader) override;
    void SetupUIForScene(const bl::sceneloader::SceneLoadInfo& info) override;
    void OnUpdate() override;
    void UpdateLoadProgress(float value, float delayedValue) override;
    void OnFinish() override;
    void TransitionToScene() override;
    void ResetUI() override;

    // The progress text for a fraction 0..1 ("{0}%" with 37 gives "37%").
    static std::string FormatProgress(const std::string& format, float fraction);
    // The tip that follows `current` among `count`: in random mode another one drawn at random
    // (with a single tip, that tip again), else the next one, wrapping.
    static int NextTip(int current, int count, bool random, bl::Random& draws);
    void AppOpenAd();

    void awake() override;
    void start() override;
    void update() override;

  private:
    struct Fade {
        bl::Ref<bl::CanvasGroup> group;
        float delay;
        float target;  // 0 or 1
        float speed;
        std::function<void()> done;
    };
    enum class TipPhase { Off, FadingOut, Gap, FadingIn, Holding };
    enum class SlidePhase { Off, FadingIn, Holding, FadingOut, Between };

    float dt() const;
    void fadeTo(const bl::Ref<bl::CanvasGroup>& group, float target, float speed, float delay = 0,
                std::function<void()> done = {});
    void cancelFades(const bl::Ref<bl::CanvasGroup>& group);
    void stepFades(float step);
    void stepTips(float step);
    void stepSlides(float step);
    void stepMusic(float step);
    void setTipAlpha(float a);
    float tipAlpha() const;
    void showBackground(int index);

    bl::Ref<bl::sceneloader::SceneLoader> loader_;
    bl::Ref<bl::sceneloader::SceneLoaderManager> manager_;
    std::vector<Fade> fades_;
    TipPhase tipPhase_ = TipPhase::Off;
    float tipTimer_ = 0;
    SlidePhase slidePhase_ = SlidePhase::Off;
    float slideTimer_ = 0;
    enum class Music { Still, In, Out } music_ = Music::Still;
    bool entering_ = false;
};

}  // namespace game
