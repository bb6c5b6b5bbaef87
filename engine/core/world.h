#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace bl {

class Engine;

// Every live object, their lifecycle and the per-frame call lists.
//
// Lifecycle: awake runs once, when the object is first active in the hierarchy (for objects
// made by a builder, when building ends, so it sees the whole tree). onEnable runs on every
// activation of an enabled component and onDisable on every deactivation, before destruction and
// at scene unload. start runs once, just before the first update or fixed update, and never for
// a component that is inactive or already being destroyed. Destruction is deferred to the end of
// the frame; handles read as absent from then on.
class World {
  public:
    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    // A new object in the active scene (or under `parent`, in the parent's scene).
    GameObject& createObject(std::string name, Transform* parent = nullptr);

    // While building, new objects and components wait for their awake and onEnable until the
    // outermost endBuild, so builders can wire fields across the whole tree first.
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // Destroys at the end of this frame, or after `delay` seconds of game time.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component, float delay = 0);
    // Destroys at once; only the runtime uses it (scene unload, shutdown).
    void destroyImmediate(GameObject& object);

    // Root objects survive scene loads; for a child, its root is moved.
    void dontDestroyOnLoad(GameObject& object);

    // The first active object with this name, or with this `/`-separated path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    // Like find, but inactive objects too.
    GameObject* findIncludingInactive(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> roots(int scene) const;
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // The scene new root objects go to.
    int activeScene() const { return activeScene_; }
    void setActiveScene(int scene) { activeScene_ = scene; }
    // Destroys every object of the scene at once (persistent objects are in no scene).
    void unloadScene(int scene);

    // Frame phases (the engine calls them in the order documented beside its frame loop).
    void runPendingStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runDestroyQueue();
    void broadcastApplicationPause(bool paused);
    void broadcastApplicationQuit();

    std::size_t updateListSize() const;

    // How many times a watched transform has moved (Transform::watch); only its changes mean.
    std::uint64_t watchedMoves() const { return watchedMoves_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct CallbackList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    enum List { kUpdateList, kLateList, kFixedList };

    void attached(Component& c);
    void setObjectActive(GameObject& o, bool active);
    void refreshActivation(GameObject& root, bool wasActive);
    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void schedule(Component& c);
    void unschedule(Component& c);
    void listAdd(List which, Component& c);
    void listRemove(List which, Component& c);
    void compact(List which);
    void runList(List which, const char* what, void (Component::*fn)());
    void markForDestroy(GameObject& o);
    void markForDestroy(const std::vector<GameObject*>& subtree);
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    // Out of every call list, its delayed calls and routines ended, marked destroyed.
    void release(Component& c);
    void setSceneRecursive(GameObject& o, int scene);
    // Drops the slots of destroyed objects, keeping creation order.
    void compactObjects();
    GameObject* findIn(std::string_view nameOrPath, bool includeInactive) const;

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    CallbackList lists_[3];
    int dispatching_[3] = {0, 0, 0};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> builtRoots_;
    int buildDepth_ = 0;
    struct PendingDestroy {
        Ref<Object> target;
        double due;
        bool isObject;
    };
    std::vector<PendingDestroy> destroyQueue_;
    int activeScene_ = 0;
    std::uint64_t watchedMoves_ = 0;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o || o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o || o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->getComponents<T>())
            out.push_back(t);
    }
    return out;
}

}  // namespace bl
