#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/routine/async_operation.h"

namespace bl {

class Engine;
class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    int handle = 0;  // the World's scene id of its objects
};

// Scenes registered by name and build index, loaded asynchronously one at a time. A load
// prepares over at least one frame (progress rises to 0.9 and holds there while
// `allowSceneActivation` is false), then, in the frame's scene phase, the old scene's objects are
// destroyed (persistent ones survive) and the new scene is built. Loading the active scene again
// starts all of its state over.
class SceneManager {
  public:
    // Builds the scene's objects into the world.
    using Builder = std::function<void(World&)>;

    explicit SceneManager(Engine& engine);

    void registerScene(std::string name, int buildIndex, Builder builder);
    bool hasScene(std::string_view name) const;
    // The name registered for a build index, or "" when there is none.
    std::string sceneName(int buildIndex) const;

    // An unknown scene, or a request while another load is under way, is refused with a log
    // line; the returned operation is then already done and not succeeded.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    // Loads without holding back: the scene changes in this frame's scene phase.
    void loadScene(std::string_view name);
    // Builds the scene at once, outside any frame: the game's first scene at start-up.
    bool activateNow(std::string_view name);

    const SceneInfo& activeScene() const { return active_; }
    bool isLoading() const { return pending_.operation != nullptr; }
    // Real seconds a load takes to prepare at the least (a loading screen has time to show).
    void setMinimumLoadSeconds(double seconds) { minimumLoadSeconds_ = seconds; }

    // The frame's scene phase: advances the load and activates it when it may.
    void update();

    Signal<const SceneInfo&> sceneLoaded;

  private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct Pending {
        const Entry* entry = nullptr;
        std::shared_ptr<AsyncOperation> operation;
        double startedAt = 0;
        std::int64_t startedFrame = 0;
        bool immediate = false;
    };
    const Entry* findEntry(std::string_view name) const;
    std::shared_ptr<AsyncOperation> begin(const Entry* entry, std::string_view requested,
                                          bool immediate);
    void activate(const Entry& entry);

    Engine& engine_;
    std::vector<Entry> entries_;
    SceneInfo active_;
    Pending pending_;
    int nextHandle_ = 1;
    double minimumLoadSeconds_ = 0;
};

}  // namespace bl
