/*
 * Runs one scene load as a routine that resumes once a frame, moving the bar by game time until
 * both bar and load are ready. The time scale is set to 1 before the routine starts, because a
 * scale of 0 would leave the bar standing still.
 */
#include "game/frontend/load_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"

namespace game {

std::string LoadScene::SceneName;

float LoadScene::Fraction(float elapsed, float waitTime) {
    // No wait means a full bar, and the division by zero is avoided.
    if (waitTime <= 0) return 1;
    return std::clamp(elapsed / waitTime, 0.0f, 1.0f);
}

std::string LoadScene::Label(float fraction) {
    // The cast cuts off the fraction: 0.379 reads "37%", and "100%" appears only when the bar is
    // full.
    return std::to_string(static_cast<int>(fraction * 100)) + "%";
}

void LoadScene::start() {
    engine().time().setTimeScale(1);
    handler = AdsManager::Instance;
    startRoutine(Loading());
    if (handler) handler->ShowMediumRect();
}

bl::Routine LoadScene::Loading() {
    operation_ = engine().scenes().loadSceneAsync(SceneName);
    if (operation_->isDone()) {
        // The scene manager has logged why; the player stays where he is.
        bl::logError("LoadScene: '", SceneName, "' cannot be loaded");
        gameObject().setActive(false);
        co_return;
    }
    // Holds the new scene back so that a quick load cannot cut the bar short.
    operation_->allowSceneActivation = false;
    if (FillImage) FillImage->setFillAmount(0);
    if (ProgressText) ProgressText->text = Label(0);
    while (!operation_->isDone()) {
        elapsedTime += engine().time().deltaTime();
        const float p = Fraction(elapsedTime, waitTime);
        if (FillImage) FillImage->setFillAmount(p);
        if (ProgressText) ProgressText->text = Label(p);
        // With a wait of 3 seconds this spans 1.5 to 1.65 seconds, which can be several frames;
        // `Onetime` lets only the first of them through.
        if (p >= 0.5f && p <= 0.55f && !Onetime) {
            Onetime = true;
            if (MainMenu && handler && handler->MenuAds) {
                handler->ShowAdmobInterstitialWithLoading();
            }
        } else if (operation_->progress() >= 0.9f && elapsedTime >= waitTime &&
                   !operation_->allowSceneActivation) {
            // This also makes the branch's own condition false, so the banner is asked for once
            // while the loop waits for `isDone`.
            operation_->allowSceneActivation = true;
            Onetime = false;
            if (handler) handler->ShowTopBannerWithMediation();
        }
        co_await bl::nextFrame();
    }
}

}  // namespace game
