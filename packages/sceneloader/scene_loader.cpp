/*
 * Runs a scene load as a state machine: Idle, Loading, Finished, Entering and back to Idle.
 * LoadScene starts a background load with activation held, and update() moves the bar and decides
 * when to go on. enter() hands over to the screen, which releases the scene through
 * allowActivation(); without a screen the loader releases it itself. update() then sees the
 * operation done and resets.
 */
#include "packages/sceneloader/scene_loader.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "packages/sceneloader/scene_loader_manager.h"

namespace bl::sceneloader {

Ref<SceneLoader> SceneLoader::global;

namespace {

bool anyKeyOrTouch(const Input& in) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        if (in.getKeyDown(static_cast<Key>(k))) return true;
    }
    return in.getMouseButtonDown(0);
}

}  // namespace

// Null when the component is not a LoadingScreenUI; callers then load without a screen.
LoadingScreenUI* SceneLoader::ui() const {
    return dynamic_cast<LoadingScreenUI*>(screen.get());
}

float SceneLoader::deltaTime() const {
    Time& t = engine().time();
    return useTimeScale ? t.deltaTime() : t.unscaledDeltaTime();
}

void SceneLoader::awake() {
    if (global && global.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    global = Ref<SceneLoader>(this);
    gameObject().world().dontDestroyOnLoad(gameObject());
}

void SceneLoader::start() {
    if (LoadingScreenUI* s = ui(); s && !initialised_) {
        initialised_ = true;
        s->Init(*this);
    }
}

void SceneLoader::onDestroy() {
    // A surplus copy destroyed in awake() must not clear the first loader's entry.
    if (global.get() == this) global = nullptr;
}

bool SceneLoader::LoadScene(int buildIndex) {
    std::string name = engine().scenes().sceneName(buildIndex);
    if (name.empty()) {
        logError("SceneLoader: no scene has build index ", buildIndex);
        return false;
    }
    return LoadScene(name);
}

bool SceneLoader::LoadScene(const std::string& sceneName) {
    if (state_ != State::Idle) {
        logWarning("SceneLoader: '", sceneName, "' not loaded: '", current_.sceneName,
                   "' is still loading");
        return false;
    }
    if (!engine().scenes().hasScene(sceneName)) {
        logError("SceneLoader: unknown scene '", sceneName, "'");
        return false;
    }
    LoadingScreenUI* s = ui();
    // A load may be asked for before start() has run; the shared flag keeps Init to a single call.
    if (s && !initialised_) {
        initialised_ = true;
        s->Init(*this);
    }
    auto op = engine().scenes().loadSceneAsync(sceneName);
    if (op->isDone()) return false;  // the scene manager said why
    // Holds the scene back until allowActivation() is called.
    op->allowSceneActivation = false;
    operation_ = std::move(op);
    current_ =
        manager ? manager->infoFor(sceneName) : SceneLoadInfo{sceneName, sceneName, {}, {}, {}};
    delayed_ = 0;
    finishedFor_ = 0;
    // Set before the screen is called, so it already sees the loader as loading.
    state_ = State::Loading;
    if (s) s->SetupUIForScene(current_);
    return true;
}

void SceneLoader::Continue() {
    // Presses before the load is ready, or after entering has begun, do nothing.
    if (state_ == State::Finished) enter();
}

void SceneLoader::allowActivation() {
    if (operation_) operation_->allowSceneActivation = true;
}

void SceneLoader::enter() {
    // Changed first, so a second Continue() cannot start the transition again. While Entering,
    // update() only waits for the operation to end.
    state_ = State::Entering;
    if (LoadingScreenUI* s = ui()) {
        s->TransitionToScene();
    } else {
        allowActivation();
    }
}

void SceneLoader::update() {
    if (state_ == State::Idle) return;
    LoadingScreenUI* s = ui();
    if (s) s->OnUpdate();
    if (!operation_ || (operation_->isDone() && !operation_->succeeded())) {
        logError("SceneLoader: loading '", current_.sceneName, "' failed");
        // Back to Idle, so that a later LoadScene is accepted after a failure.
        state_ = State::Idle;
        operation_.reset();
        if (s) s->ResetUI();
        return;
    }
    if (operation_->isDone()) {
        // The new scene is in.
        state_ = State::Idle;
        operation_.reset();
        if (s) s->ResetUI();
        return;
    }
    const SkipType skip = currentSkipType();
    const float dt = deltaTime();
    if (state_ == State::Loading) {
        // A held load reports at most 0.9; the bar shows that as full.
        float value = std::min(1.0f, operation_->progress() / 0.9f);
        // Rises by at most dt * progressSpeed and never passes the real progress. At speed 0.5 and
        // 0.02 seconds a frame it gains 0.01, so a full bar takes about 100 frames.
        delayed_ = std::min(value, delayed_ + dt * progressSpeed);
        if (skip == SkipType::InstantComplete && value >= 1) delayed_ = 1;
        // The bar and its text both show the smoothed progress, so the bar fills over time
        // even when the scene itself is ready at once.
        if (s) s->UpdateLoadProgress(delayed_, delayed_);
        // Instant goes on however full the bar looks; the other types wait for the smoothed value
        // to reach 1, which InstantComplete has just forced.
        if (value >= 1 && (delayed_ >= 1 || skip == SkipType::Instant)) {
            state_ = State::Finished;
            if (s) s->OnFinish();
            if (skip == SkipType::Instant || skip == SkipType::InstantComplete) enter();
        }
        return;
    }
    if (state_ == State::Finished) {
        // Counting starts the frame after Finished. With 0.5-second frames the sum goes 0.5, 1.0,
        // 1.5, so a limit of 1.2 passes on the third. Button has no branch here because it waits
        // for Continue().
        finishedFor_ += dt;
        if (skip == SkipType::None && finishedFor_ >= autoContinueSeconds) {
            enter();
        } else if (skip == SkipType::AnyKey && anyKeyOrTouch(engine().input())) {
            enter();
        }
    }
}

}  // namespace bl::sceneloader
