/*
 * Reacts to the scene loader's calls by setting up widgets and choosing phases, then lets update()
 * move everything forward a little each frame. Init stores the loader, copies the manager's tips
 * and prepares the music, so it belongs before SetupUIForScene, which fills in one scene's texts
 * and starts its fades, tips, slides and sound. OnFinish later brings up the prompt,
 * TransitionToScene covers the screen and lets the scene activate, and ResetUI restores the
 * widgets for another load. The phase fields and the list of fades are the state these calls share
 * with the per-frame steps.
 */
#include "game/frontend/lumo_loading_screen_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"

namespace game {

using bl::sceneloader::SkipType;

// Clamps first, so fractions outside 0..1 still give 0 to 100, then rounds to the nearest percent:
// 0.374 becomes 37. Just the first {0} is replaced; a format without one gets the number appended.
std::string Lumo_LoadingScreenUI::FormatProgress(const std::string& format, float fraction) {
    const int percent = static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100));
    std::string out = format;
    const auto at = out.find("{0}");
    if (at == std::string::npos) return out + std::to_string(percent);
    return out.replace(at, 3, std::to_string(percent));
}

int Lumo_LoadingScreenUI::NextTip(int current, int count, bool random, bl::Random& draws) {
    // With a single tip the random loop below could not find a different index and would not end;
    // a count of 0 would divide by zero in the ordered case.
    if (count <= 1) return 0;
    if (!random) return (current + 1) % count;
    // Draws until the index differs, so a tip does not follow itself. The result is used as an
    // index, so range has to leave out its upper bound.
    int next = current;
    while (next == current)
        next = draws.range(0, count);
    return next;
}

// Until a loader is known this uses unscaled time, so a time scale of 0 does not freeze the fades.
float Lumo_LoadingScreenUI::dt() const {
    if (loader_) return loader_->deltaTime();
    return engine().time().unscaledDeltaTime();
}

void Lumo_LoadingScreenUI::awake() {
    if (!audioSource) {
        auto* source = getComponent<bl::AudioSource>();
        if (!source) source = &gameObject().addComponent<bl::AudioSource>();
        audioSource = source;
    }
    audioSource->playOnAwake = false;
}

void Lumo_LoadingScreenUI::start() {
    AppOpen = AdsManager::Instance;
}

void Lumo_LoadingScreenUI::Init(bl::sceneloader::SceneLoader& loader) {
    loader_ = &loader;
    manager_ = loader.manager;
    for (const auto& o : {ContinueUI, FlashImage, SkipKeyText}) {
        if (o) o->setActive(false);
    }
    // Starts fully covered, fades to clear and then switches the layer off. The callback keeps its
    // own reference to the group and tests it before use.
    if (FadeImageCanvas) {
        FadeImageCanvas->gameObject().setActive(true);
        FadeImageCanvas->alpha = 1;
        fadeTo(FadeImageCanvas, 0, loader.fadeOutSpeed, 0, [fade = FadeImageCanvas] {
            if (fade) fade->gameObject().setActive(false);
        });
    }
    if (manager_ && !manager_->tips.empty()) cacheTips = manager_->tips;
    if (FilledImage) {
        FilledImage->fillMethod = bl::FillMethod::Horizontal;
        FilledImage->setFillAmount(0);
    }
    if (audioSource) {
        // Silent at first; stepMusic raises the volume once SetupUIForScene has started playback.
        audioSource->volume = 0;
        audioSource->loop = true;
        audioSource->clip = loader.backgroundAudio;
    }
}

void Lumo_LoadingScreenUI::SetupUIForScene(const bl::sceneloader::SceneLoadInfo& info) {
    if (!loader_) loader_ = bl::sceneloader::SceneLoader::global;
    if (!loader_) {
        bl::logError("No scene loader has been found in this scene.");
        return;
    }
    const bl::sceneloader::SceneLoader& loader = *loader_;
    entering_ = false;
    appOpenCalled = false;
    if (loader.useBackgrounds && !info.backgrounds.empty()) {
        cacheBackgrounds = info.backgrounds;
        CurrentBackground = 0;
        showBackground(0);
        if (BackgroundImage) BackgroundImage->color = bl::Color::white();
        // A slideshow needs two pictures or more and starts invisible, fading in. A single picture
        // is shown opaque at once and stepSlides stays idle.
        if (cacheBackgrounds.size() > 1) {
            if (BackgroundAlpha) BackgroundAlpha->alpha = 0;
            slidePhase_ = SlidePhase::FadingIn;
            slideTimer_ = 0;
        } else {
            if (BackgroundAlpha) BackgroundAlpha->alpha = 1;
            slidePhase_ = SlidePhase::Off;
        }
    }
    if (SceneNameText) SceneNameText->text = info.displayName;
    if (DescriptionText) DescriptionText->text = loader.showDescription ? info.description : "";
    if (FilledImage) FilledImage->setFillAmount(0);
    if (LoadBarSlider) LoadBarSlider->setValueWithoutNotify(0);
    if (ProgressText) ProgressText->text = FormatProgress(loader.loadingTextFormat, 0);
    if (!cacheTips.empty() && TipText) {
        const int count = static_cast<int>(cacheTips.size());
        CurrentTip = loader.randomTips ? engine().random().range(0, count) : 0;
        TipText->text = cacheTips[static_cast<std::size_t>(CurrentTip)];
        // The first tip appears at full alpha and goes straight into its fade-out; timePerTip
        // applies from the next tip on.
        setTipAlpha(1);
        isTipFadeOut = false;
        tipPhase_ = TipPhase::FadingOut;
        tipTimer_ = 0;
    }
    if (RootUI) RootUI->setActive(true);
    if (RootAlpha) {
        RootAlpha->alpha = 0;
        fadeTo(RootAlpha, 1, loader.fadeInSpeed);
    }
    if (audioSource && audioSource->clip) {
        audioSource->play();
        music_ = Music::In;
    }
}

void Lumo_LoadingScreenUI::OnUpdate() {
    const float step = dt();
    if (LoadingCircle && loader_) {
        bl::Vector3 e = LoadingCircle->transform().localEulerAngles();
        e.z -= step * loader_->loadingCircleSpeed;
        LoadingCircle->transform().setLocalEulerAngles(e);
    }
}

void Lumo_LoadingScreenUI::UpdateLoadProgress(float value, float delayedValue) {
    if (FilledImage) FilledImage->setFillAmount(value);
    if (LoadBarSlider) LoadBarSlider->setValueWithoutNotify(value);
    if (ProgressText && loader_) {
        ProgressText->text = FormatProgress(loader_->loadingTextFormat, delayedValue);
        // Tested against the bar's value, while the text shows the delayed one. The flag is set
        // before the call, so further updates during the same load do not ask again;
        // SetupUIForScene rearms it.
        if (value >= kAppOpenAt && !appOpenCalled) {
            appOpenCalled = true;
            AppOpenAd();
        }
    }
}

void Lumo_LoadingScreenUI::AppOpenAd() {
    if (AppOpen) AppOpen->ShowAdMobAppOpen();
}

void Lumo_LoadingScreenUI::OnFinish() {
    const SkipType skip = loader_ ? loader_->currentSkipType() : SkipType::None;
    if ((skip == SkipType::None || skip == SkipType::AnyKey) && SkipKeyText) {
        SkipKeyText->setActive(true);
    } else if (skip == SkipType::Button && ContinueUI) {
        ContinueUI->setActive(true);
    }
    const float speed = loader_ ? loader_->fadeOutSpeed : 2;
    // The circle waits half a second before fading; at the fallback speed of 2 the fade from 1 to
    // 0 then takes another half second.
    fadeTo(LoadingCircleCanvas, 0, speed, 0.5f);
    if (loader_ && loader_->fadeLoadingBarOnFinish) {
        // Without a canvas group there is nothing to fade, so the bar's widgets are hidden at
        // once. ResetUI turns them back on.
        if (LoadingBarAlpha) {
            fadeTo(LoadingBarAlpha, 0, speed, 1);
        } else {
            if (LoadBarSlider) LoadBarSlider->gameObject().setActive(false);
            if (FilledImage) FilledImage->gameObject().setActive(false);
        }
    }
    if (FlashImage) FlashImage->setActive(true);
}

void Lumo_LoadingScreenUI::TransitionToScene() {
    if (music_ != Music::Still || (audioSource && audioSource->isPlaying())) music_ = Music::Out;
    entering_ = true;
    bl::Ref<bl::sceneloader::SceneLoader> loader = loader_;
    // Without a fade layer no callback would ever come, so the scene is activated right away.
    if (!FadeImageCanvas) {
        if (loader) loader->allowActivation();
        return;
    }
    // An opening fade still in the list would end by switching this layer off, so it is dropped
    // before the layer is shown again.
    cancelFades(FadeImageCanvas);
    FadeImageCanvas->gameObject().setActive(true);
    FadeImageCanvas->alpha = 0;
    // Activation waits until the layer is opaque, which hides the change of scene. The callback
    // holds its own loader reference and does not use this object.
    fadeTo(FadeImageCanvas, 1, loader ? loader->fadeInSpeed : 2, 0, [loader] {
        if (loader) loader->allowActivation();
    });
}

void Lumo_LoadingScreenUI::ResetUI() {
    // The screen itself goes; the fade layer beside it fades the new scene in.
    if (RootUI) RootUI->setActive(false);
    if (FilledImage) FilledImage->setFillAmount(0);
    if (LoadBarSlider) LoadBarSlider->setValueWithoutNotify(0);
    if (ProgressText && loader_) ProgressText->text = FormatProgress(loader_->loadingTextFormat, 0);
    cacheBackgrounds.clear();
    if (BackgroundAlpha) BackgroundAlpha->alpha = 1;
    for (const auto& o : {SkipKeyText, ContinueUI, FlashImage}) {
        if (o) o->setActive(false);
    }
    if (LoadBarSlider) LoadBarSlider->gameObject().setActive(true);
    if (FilledImage) FilledImage->gameObject().setActive(true);
    if (LoadingCircleCanvas) LoadingCircleCanvas->alpha = 1;
    if (LoadingBarAlpha) LoadingBarAlpha->alpha = 1;
    // Drops pending fades together with their callbacks. This has to come before the fadeTo below,
    // or the new fade would be lost too.
    fades_.clear();
    tipPhase_ = TipPhase::Off;
    // The background list is empty from here on, and stepSlides takes a remainder by its size, so
    // the slideshow must be off.
    slidePhase_ = SlidePhase::Off;
    entering_ = false;
    if (FadeImageCanvas) {
        FadeImageCanvas->gameObject().setActive(true);
        FadeImageCanvas->alpha = 1;
        fadeTo(FadeImageCanvas, 0, 1, 0.2f, [fade = FadeImageCanvas] {
            if (fade) fade->gameObject().setActive(false);
        });
    }
    if (audioSource && audioSource->isPlaying()) music_ = Music::Out;
}

void Lumo_LoadingScreenUI::update() {
    const float step = dt();
    stepFades(step);
    stepTips(step);
    stepSlides(step);
    stepMusic(step);
}

// Keeps at most one fade per group: a new one replaces the old, whose callback then does not run.
// Without a group the whole request is dropped, done included.
void Lumo_LoadingScreenUI::fadeTo(const bl::Ref<bl::CanvasGroup>& group, float target, float speed,
                                  float delay, std::function<void()> done) {
    if (!group) return;
    cancelFades(group);
    fades_.push_back({group, delay, target, speed, std::move(done)});
}

void Lumo_LoadingScreenUI::cancelFades(const bl::Ref<bl::CanvasGroup>& group) {
    std::erase_if(fades_, [&](const Fade& f) { return f.group.get() == group.get(); });
}

// Alpha moves linearly at speed units per second: from 0 to 1 at speed 2, frames of 0.1 second add
// 0.2 each and arrive after five. A delay is used up first, and the frame that ends it does not
// move the alpha yet.
void Lumo_LoadingScreenUI::stepFades(float step) {
    // Callbacks are gathered and run after the loop, because one that adds or clears fades would
    // invalidate the reference into fades_.
    std::vector<std::function<void()>> finished;
    for (Fade& f : fades_) {
        if (!f.group) continue;
        if (f.delay > 0) {
            f.delay -= step;
            continue;
        }
        float& a = f.group->alpha;
        a = f.target > a ? std::min(f.target, a + step * f.speed)
                         : std::max(f.target, a - step * f.speed);
        // min and max land exactly on the target, so comparing the floats for equality works.
        if (a == f.target) {
            if (f.done) finished.push_back(std::move(f.done));
            f.group = nullptr;
        }
    }
    std::erase_if(fades_, [](const Fade& f) { return !f.group; });
    for (auto& done : finished)
        done();
}

float Lumo_LoadingScreenUI::tipAlpha() const {
    return TipText ? TipText->color.a : 0;
}

void Lumo_LoadingScreenUI::setTipAlpha(float a) {
    if (TipText) TipText->color.a = std::clamp(a, 0.0f, 1.0f);
}

// Cycles through fade-out, gap, fade-in and hold. The text is swapped at alpha 0, where the change
// cannot be seen, and a lone tip fades out and returns with the same text.
void Lumo_LoadingScreenUI::stepTips(float step) {
    if (tipPhase_ == TipPhase::Off || !TipText || cacheTips.empty() || !loader_) return;
    const float speed = loader_->tipFadeSpeed;
    switch (tipPhase_) {
        case TipPhase::FadingOut:
            setTipAlpha(tipAlpha() - step * speed);
            if (tipAlpha() <= 0) {
                isTipFadeOut = true;
                CurrentTip = NextTip(CurrentTip, static_cast<int>(cacheTips.size()),
                                     loader_->randomTips, engine().random());
                TipText->text = cacheTips[static_cast<std::size_t>(CurrentTip)];
                tipPhase_ = TipPhase::Gap;
                tipTimer_ = 0;
            }
            break;
        case TipPhase::Gap:
            tipTimer_ += step;
            if (tipTimer_ >= kTipGap) tipPhase_ = TipPhase::FadingIn;
            break;
        case TipPhase::FadingIn:
            setTipAlpha(tipAlpha() + step * speed);
            if (tipAlpha() >= 1) {
                isTipFadeOut = false;
                tipPhase_ = TipPhase::Holding;
                tipTimer_ = 0;
            }
            break;
        case TipPhase::Holding:
            tipTimer_ += step;
            if (tipTimer_ >= loader_->timePerTip) tipPhase_ = TipPhase::FadingOut;
            break;
        case TipPhase::Off:
            break;
    }
}

void Lumo_LoadingScreenUI::showBackground(int index) {
    if (!BackgroundImage || cacheBackgrounds.empty()) return;
    BackgroundImage->sprite = cacheBackgrounds[static_cast<std::size_t>(index)];
}

void Lumo_LoadingScreenUI::stepSlides(float step) {
    if (slidePhase_ == SlidePhase::Off || !BackgroundAlpha || !loader_) return;
    const bl::sceneloader::SceneLoader& l = *loader_;
    float& a = BackgroundAlpha->alpha;
    switch (slidePhase_) {
        case SlidePhase::FadingIn:
            // Fading in runs at 0.8 of the fade-out speed: with backgroundFadeSpeed 1 it takes
            // 1.25 seconds in and 1 second out.
            a = std::min(1.0f, a + step * l.backgroundFadeSpeed * 0.8f);
            if (a >= 1) {
                slidePhase_ = SlidePhase::Holding;
                slideTimer_ = 0;
            }
            break;
        case SlidePhase::Holding:
            slideTimer_ += step;
            if (slideTimer_ >= l.timePerBackground) slidePhase_ = SlidePhase::FadingOut;
            break;
        case SlidePhase::FadingOut:
            a = std::max(0.0f, a - step * l.backgroundFadeSpeed);
            if (a <= 0) {
                // Moves on while the picture is invisible and wraps after the last one.
                // SetupUIForScene starts this cycle only with two or more backgrounds, so the
                // divisor is not 0.
                CurrentBackground =
                    (CurrentBackground + 1) % static_cast<int>(cacheBackgrounds.size());
                showBackground(CurrentBackground);
                slidePhase_ = SlidePhase::Between;
                slideTimer_ = 0;
            }
            break;
        case SlidePhase::Between:
            slideTimer_ += step;
            if (slideTimer_ >= l.timeBetweenBackground) slidePhase_ = SlidePhase::FadingIn;
            break;
        case SlidePhase::Off:
            break;
    }
}

// Rises to audioVolume at audioFadeSpeed and falls three times as fast: with volume 0.6 and speed
// 0.5, 1.2 seconds in and 0.4 seconds out. The source is stopped once it is silent.
void Lumo_LoadingScreenUI::stepMusic(float step) {
    if (!audioSource || !audioSource->clip || !loader_) return;
    const float target = loader_->audioVolume;
    const float speed = loader_->audioFadeSpeed;
    if (music_ == Music::In) {
        audioSource->volume = std::min(target, audioSource->volume + step * speed);
        if (audioSource->volume >= target) music_ = Music::Still;
    } else if (music_ == Music::Out) {
        audioSource->volume = std::max(0.0f, audioSource->volume - step * speed * 3);
        if (audioSource->volume <= 0) {
            audioSource->stop();
            music_ = Music::Still;
        }
    }
}

}  // namespace game
