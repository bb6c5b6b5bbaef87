/*
 * Keeps the registered scenes and swaps the active one for another. Requests share a single
 * pending slot, which update() advances until activate() can unload the old scene, build the new
 * one and announce it. An immediate load skips the minimum time and the frame check but still
 * waits for update(), while activateNow() switches inside the call. The progress reported is a
 * timer, as the building itself happens in one step.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace bl {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    active_.name = "";
}

void SceneManager::registerScene(std::string name, int buildIndex, Builder builder) {
    // A known name gets its index and builder replaced in place, so names stay unique.
    for (Entry& e : entries_) {
        if (e.name == name) {
            e.buildIndex = buildIndex;
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const {
    return findEntry(name) != nullptr;
}

std::string SceneManager::sceneName(int buildIndex) const {
    for (const Entry& e : entries_) {
        if (e.buildIndex == buildIndex) return e.name;
    }
    return "";
}

const SceneManager::Entry* SceneManager::findEntry(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    return begin(findEntry(name), name, false);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex) {
    std::string name = sceneName(buildIndex);
    if (name.empty()) {
        logError("no scene has build index ", buildIndex, "; the load is ignored");
        auto op = std::make_shared<AsyncOperation>();
        op->finish(false);
        return op;
    }
    return loadSceneAsync(name);
}

void SceneManager::loadScene(std::string_view name) {
    begin(findEntry(name), name, true);
}

bool SceneManager::activateNow(std::string_view name) {
    const Entry* entry = findEntry(name);
    if (!entry) {
        logError("unknown scene '", name, "'");
        return false;
    }
    activate(*entry);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::begin(const Entry* entry, std::string_view requested,
                                                    bool immediate) {
    auto op = std::make_shared<AsyncOperation>();
    if (!entry) {
        logError("unknown scene '", requested, "'; the load is ignored");
        // The operation is returned already finished, so its completed signal has fired before the
        // caller can listen; the caller must check isDone().
        op->finish(false);
        return op;
    }
    // A second request is refused, not queued, and the first load carries on.
    if (pending_.operation) {
        logWarning("scene '", entry->name, "' not loaded: '", pending_.entry->name,
                   "' is still loading");
        op->finish(false);
        return op;
    }
    pending_ = {entry, op, engine_.time().unscaledTime(), engine_.time().frameCount(), immediate};
    return op;
}

void SceneManager::update() {
    if (!pending_.operation) return;
    Pending& p = pending_;
    if (!p.immediate) {
        // Real time, so a load also advances while the game is frozen.
        double elapsed = engine_.time().unscaledTime() - p.startedAt;
        double fraction =
            minimumLoadSeconds_ > 0 ? std::min(1.0, elapsed / minimumLoadSeconds_) : 1.0;
        // With a minimum of 2 seconds, 1 second gives a fraction of 0.5 and a progress of 0.45.
        // The last tenth comes from finish(true).
        p.operation->setProgress(static_cast<float>(0.9 * fraction));
        // Always at least one frame between the request and the change.
        bool prepared = fraction >= 1.0 && engine_.time().frameCount() > p.startedFrame;
        if (!prepared || !p.operation->allowSceneActivation) return;
    }
    Pending done = std::move(pending_);
    // Emptied before activation, so a builder or a sceneLoaded listener can request another load
    // without being refused.
    pending_ = {};
    activate(*done.entry);
    done.operation->finish(true);
}

void SceneManager::activate(const Entry& entry) {
    World& world = engine_.world();
    std::string previous = active_.name;
    // With handle 0, the unload runs only if the world has root objects under it.
    if (active_.handle != 0 || !world.roots(active_.handle).empty()) {
        // Systems are told first, before the world unloads the scene.
        for (const auto& s : engine_.systems())
            s->sceneUnloading(active_.handle);
        world.unloadScene(active_.handle);
    }
    active_ = {entry.name, entry.buildIndex, nextHandle_++};
    world.setActiveScene(active_.handle);
    world.beginBuild();
    if (entry.builder) entry.builder(world);
    world.endBuild();

    std::ostringstream when;
    when << std::fixed << std::setprecision(2) << engine_.time().time();
    logInfo("scene change: ", previous.empty() ? "(none)" : previous, " -> ", entry.name, " at ",
            when.str(), " s game time");
    // Comes after the build has ended, so listeners find the new scene active and built.
    sceneLoaded.invoke(active_);
}

}  // namespace bl
