/*
 * Owns the game objects and takes their components from awake to onDestroy. Activation changes
 * pass through refreshActivation to activateTree or deactivateTree; an enabled component is first
 * queued for start and then joins the callback lists its bits ask for. Destruction is normally
 * marked at once and carried out later by runDestroyQueue. Scripts called on the way may change
 * the same state, so flags are set before callbacks and read again after them, and removed list
 * entries become null until no pass is using the list.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/log/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"

namespace bl {

namespace {

// Indexed by List value, so the order here must follow that enum.
constexpr std::uint32_t kListBits[3] = {kCallUpdate, kCallLateUpdate, kCallFixedUpdate};

// The subtree of `root`, parents before children.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children())
        collectSubtree(c->gameObject(), out);
}

}  // namespace

World::World(Engine& engine) : engine_(engine) {}

// An onDestroy may create new objects, so the roots are gathered again on each pass. The limit of
// eight ends the loop even if a script keeps creating them.
World::~World() {
    // Shutdown: every object is disabled and destroyed, roots first, so scripts see the usual
    // callbacks and nothing outlives the engine.
    for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
        for (GameObject* root : roots())
            destroyNow(*root);
        compactObjects();
    }
}

// destroyNow finds an object's owning slot through worldIndex_, so each shift must rewrite it:
// after [A, null, C] closes up, C's index goes from 2 to 1.
void World::compactObjects() {
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->worldIndex_ = i;
}

GameObject& World::createObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& o = *object;
    o.building_ = buildDepth_ > 0;
    o.scene_ = parent ? parent->gameObject().scene_ : activeScene_;
    if (parent) {
        // Linked directly rather than through setParent: a new transform already starts dirty, and
        // there is no earlier pose or activity to carry over.
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
    }
    // During a build the object stays inactive whatever its parent is, which holds back awake
    // until endBuild.
    o.activeInHierarchy_ = !o.building_ && (!parent || parent->gameObject().activeInHierarchy());
    o.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (o.building_) builtRoots_.push_back(Ref<GameObject>(o));
    return o;
}

// Builds nest; only the endBuild that brings the depth back to zero activates anything.
void World::beginBuild() {
    ++buildDepth_;
}

void World::endBuild() {
    if (buildDepth_ == 0) {
        logError("endBuild without beginBuild");
        return;
    }
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // Taken out first because the activation below runs scripts, and those may begin a build of
    // their own that fills builtRoots_ again.
    built.swap(builtRoots_);
    // The tops of the built trees: their parents were not built with them.
    std::vector<GameObject*> tops;
    for (auto& ref : built) {
        GameObject* o = ref.get();
        if (!o) continue;
        GameObject* p = o->parent();
        // If A, its child B, and C under an existing object were built, the tops are A and C; B is
        // reached through A. This test needs the building_ flags, so it comes before they are
        // cleared.
        if (!p || !p->building_) tops.push_back(o);
    }
    // All flags are cleared before any activation, since activateTree stops at a node that is
    // still building.
    for (auto& ref : built) {
        if (GameObject* o = ref.get()) o->building_ = false;
    }
    for (GameObject* top : tops)
        refreshActivation(*top, false);
}

// A component added to an inactive object is left alone here and gets its awake from activateTree
// later. awoken_ is set before the call so that an activation started inside awake does not run it
// twice.
void World::attached(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy()) return;
    c.awoken_ = true;
    guardedCall(c, "awake", [&] { c.awake(); });
    // Checked afresh because awake may have disabled the component or deactivated its object, or
    // already caused it to be enabled.
    if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && o.activeInHierarchy()) {
        enableComponent(c);
    }
}

void World::setObjectActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active) return;
    bool wasActive = o.activeInHierarchy_;
    o.activeSelf_ = active;
    refreshActivation(o, wasActive);
}

// wasActive is the state before the caller's change. If the outcome is the same, no callbacks run:
// switching on an object under an inactive parent changes only its activeSelf_.
void World::refreshActivation(GameObject& o, bool wasActive) {
    GameObject* p = o.parent();
    bool now = o.activeSelf_ && !o.building_ && !o.destroyPending_ && (!p || p->activeInHierarchy_);
    if (now == wasActive) {
        o.activeInHierarchy_ = now;
        return;
    }
    if (now) {
        activateTree(o);
    } else {
        deactivateTree(o);
    }
}

// Works in two phases: the whole tree is flagged first and callbacks run afterwards, so a parent's
// awake already sees its active children as active. A node that is switched off itself keeps
// everything below it asleep.
void World::activateTree(GameObject& root) {
    std::vector<GameObject*> woke;
    auto walk = [&](auto&& self, GameObject& node) -> void {
        if (!node.activeSelf_ || node.building_) return;
        node.activeInHierarchy_ = true;
        woke.push_back(&node);
        for (Transform* c : node.transform_.children())
            self(self, c->gameObject());
    };
    walk(walk, root);
    for (GameObject* node : woke) {
        // The size is read on each turn, so components added by a callback are visited too;
        // awoken_ and enableCalled_ keep them from being called twice.
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            // An earlier callback may have switched this node off again.
            if (!node->activeInHierarchy_) break;
            Component& c = *node->components_[i];
            if (c.destroyed_) continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                guardedCall(c, "awake", [&] { c.awake(); });
            }
            if (c.enabled_ && !c.enableCalled_ && node->activeInHierarchy_) enableComponent(c);
        }
    }
}

// Mirrors activateTree: flags first, callbacks second. Branches that are already inactive are
// skipped, as their components were disabled earlier.
void World::deactivateTree(GameObject& root) {
    std::vector<GameObject*> slept;
    auto walk = [&](auto&& self, GameObject& node) -> void {
        if (!node.activeInHierarchy_) return;
        node.activeInHierarchy_ = false;
        slept.push_back(&node);
        for (Transform* c : node.transform_.children())
            self(self, c->gameObject());
    };
    walk(walk, root);
    for (GameObject* node : slept) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            Component& c = *node->components_[i];
            if (c.enableCalled_) disableComponent(c);
            // Routines end with their object's activity; delayed calls go on.
            engine_.routines().stopAll(&c);
        }
    }
}

void World::enableComponent(Component& c) {
    // Set before the callback so that a disable inside onEnable can clear it; the component is
    // then not scheduled below.
    c.enableCalled_ = true;
    guardedCall(c, "onEnable", [&] { c.onEnable(); });
    if (c.enableCalled_ && c.isActiveAndEnabled()) schedule(c);
}

void World::disableComponent(Component& c) {
    c.enableCalled_ = false;
    // Comes before onDisable, so if that callback leads back to enableComponent, the new
    // scheduling is not wiped out.
    unschedule(c);
    guardedCall(c, "onDisable", [&] { c.onDisable(); });
}

// A component that has not started is only queued; runPendingStarts calls this again once started_
// is set. A non-negative listIndex_ means it is already in that list, which prevents duplicates.
void World::schedule(Component& c) {
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(Ref<Component>(c));
        }
        return;
    }
    for (int l = 0; l < 3; ++l) {
        if ((c.callbacks_ & kListBits[l]) && c.listIndex_[l] < 0) listAdd(List(l), c);
    }
}

void World::unschedule(Component& c) {
    // The handle stays in pendingStart_ and is skipped because of this flag. If the component is
    // queued again before then, the first handle starts it and clears the flag, and the second
    // does nothing.
    c.startQueued_ = false;
    for (int l = 0; l < 3; ++l) {
        if (c.listIndex_[l] >= 0) listRemove(List(l), c);
    }
}

void World::listAdd(List which, Component& c) {
    CallbackList& list = lists_[which];
    c.listIndex_[which] = static_cast<std::int32_t>(list.items.size());
    list.items.push_back(&c);
}

void World::listRemove(List which, Component& c) {
    CallbackList& list = lists_[which];
    // Leaves a hole instead of erasing, so a running pass keeps its place and the other
    // components' indices stay valid.
    list.items[static_cast<std::size_t>(c.listIndex_[which])] = nullptr;
    c.listIndex_[which] = -1;
    ++list.holes;
}

void World::compact(List which) {
    CallbackList& list = lists_[which];
    // Entries must not move while runList is walking them, even in a nested pass.
    if (list.holes == 0 || dispatching_[which] > 0) return;
    std::size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        c->listIndex_[which] = static_cast<std::int32_t>(out);
        // out never gets ahead of the reading position, so the list can be packed in place and
        // keeps its order.
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

void World::runList(List which, const char* what, void (Component::*fn)()) {
    CallbackList& list = lists_[which];
    ++dispatching_[which];
    // Components scheduled during the pass join from the next frame.
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time, since a callback may grow the vector and move its storage. A
        // component removed earlier in the pass reads as null and is skipped.
        Component* c = list.items[i];
        if (c) guardedCall(*c, what, [&] { (c->*fn)(); });
    }
    --dispatching_[which];
    compact(which);
}

void World::runPendingStarts() {
    // Starts may enable or create further components; those start in the same pass.
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || !c->startQueued_) continue;
            c->startQueued_ = false;
            // The flag is already cleared, so a component turned away here starts only after
            // schedule queues it again.
            if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            guardedCall(*c, "start", [&] { c->start(); });
            // started_ is now true, so this puts the component into its callback lists, unless
            // start disabled it.
            if (c->enableCalled_ && c->isActiveAndEnabled()) schedule(*c);
        }
    }
}

void World::runFixedUpdate() {
    runList(kFixedList, "fixedUpdate", &Component::fixedUpdate);
}
void World::runUpdate() {
    runList(kUpdateList, "update", &Component::update);
}
void World::runLateUpdate() {
    runList(kLateList, "lateUpdate", &Component::lateUpdate);
}

std::size_t World::updateListSize() const {
    return lists_[kUpdateList].items.size() - lists_[kUpdateList].holes;
}

// Without a delay the subtree is marked at once but stays alive until runDestroyQueue. With one,
// nothing is marked until it is due: at time 12, a delay of 3 gives 15, and the object works
// normally until then.
void World::destroy(GameObject& object, float delay) {
    if (delay <= 0) {
        if (object.destroyPending_) return;
        markForDestroy(object);
        destroyQueue_.push_back({Ref<Object>(&object), -1.0, true});
    } else {
        destroyQueue_.push_back({Ref<Object>(&object), engine_.time().time() + delay, true});
    }
}

void World::destroy(Component& component, float delay) {
    if (delay <= 0) {
        if (component.destroyPending_) return;
        component.destroyPending_ = true;
        destroyQueue_.push_back({Ref<Object>(&component), -1.0, false});
    } else {
        destroyQueue_.push_back({Ref<Object>(&component), engine_.time().time() + delay, false});
    }
}

void World::markForDestroy(GameObject& o) {
    std::vector<GameObject*> all;
    collectSubtree(o, all);
    markForDestroy(all);
}

void World::markForDestroy(const std::vector<GameObject*>& subtree) {
    for (GameObject* node : subtree) {
        node->destroyPending_ = true;
        // Components carry the mark too, because runPendingStarts checks it on the component
        // before calling start.
        for (auto& c : node->components_)
            c->destroyPending_ = true;
    }
}

void World::runDestroyQueue() {
    // Most frames destroy nothing: leave the object list alone then.
    if (destroyQueue_.empty()) return;
    const double now = engine_.time().time();
    // Callbacks of destroyed objects may destroy more; those go in the same pass.
    std::vector<PendingDestroy> later;
    bool destroyed = false;
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        // Copied, because callbacks below may push to the queue and move its storage. A target
        // queued twice reads as null the second time.
        PendingDestroy entry = destroyQueue_[i];
        Object* target = entry.target.get();
        if (!target) continue;
        if (entry.due > now) {
            later.push_back(entry);
            continue;
        }
        if (entry.isObject) {
            destroyNow(*static_cast<GameObject*>(target));
            destroyed = true;
        } else {
            destroyComponentNow(*static_cast<Component*>(target));
        }
    }
    // Entries not yet due become the new queue. Only destroyed objects leave null slots in
    // objects_, so removing components needs no compaction.
    destroyQueue_.swap(later);
    if (destroyed) compactObjects();
}

// Nothing is deferred: the object is gone on return, and the caller's reference with it.
void World::destroyImmediate(GameObject& object) {
    destroyNow(object);
    compactObjects();
}

// Goes through the subtree in phases: disable, onDestroy, release, then free. Scripts can
// therefore still reach the other objects of the tree during their callbacks. It leaves null slots
// in objects_, which the caller must compact.
void World::destroyNow(GameObject& root) {
    std::vector<GameObject*> all;
    collectSubtree(root, all);
    markForDestroy(all);
    for (GameObject* node : all) {
        if (!node->activeInHierarchy_) continue;
        node->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            Component& c = *node->components_[i];
            if (c.enableCalled_) disableComponent(c);
        }
    }
    for (GameObject* node : all) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            Component& c = *node->components_[i];
            // Inactive objects are included, but a component that never had awake gets no
            // onDestroy either.
            if (c.awoken_ && !c.destroyed_) guardedCall(c, "onDestroy", [&] { c.onDestroy(); });
        }
    }
    for (GameObject* node : all) {
        for (auto& c : node->components_)
            release(*c);
    }
    // Takes the root out of a surviving parent's child list before its transform is freed.
    root.transform_.detachFromParent();
    // Children go before their parents, so no destructor sees a dangling parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* node = *it;
        node->transform_.children_.clear();
        node->transform_.parent_ = nullptr;
        objects_[node->worldIndex_].reset();
    }
}

// The callback lists hold raw pointers, so this must run before the component is freed. It also
// ends its delayed calls and routines.
void World::release(Component& c) {
    unschedule(c);
    c.cancelInvoke();
    c.stopAllRoutines();
    c.destroyed_ = true;
}

void World::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enableCalled_) disableComponent(c);
    if (c.awoken_) guardedCall(c, "onDestroy", [&] { c.onDestroy(); });
    release(c);
    auto& list = c.gameObject().components_;
    // Frees the component, so c must not be used after this line.
    std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
}

void World::setSceneRecursive(GameObject& o, int scene) {
    o.scene_ = scene;
    for (Transform* c : o.transform_.children())
        setSceneRecursive(c->gameObject(), scene);
}

void World::dontDestroyOnLoad(GameObject& object) {
    // Starts from the root because unloadScene picks roots by scene; a marked child would still go
    // down with an unmarked root.
    setSceneRecursive(object.transform_.root().gameObject(), kPersistentScene);
}

void World::unloadScene(int scene) {
    // Descendants go with their root, whatever scene they carry themselves.
    for (GameObject* root : roots(scene)) {
        if (root) destroyNow(*root);
    }
    compactObjects();
}

std::vector<GameObject*> World::roots(int scene) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        // Slots are null between destroyNow and compactObjects, hence the check.
        if (o && !o->parent() && o->scene_ == scene) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->parent()) out.push_back(o.get());
    }
    return out;
}

// A plain name matches at any depth, in creation order. In a path the first segment must be a
// root: "A/B/C" looks for a root "A", then asks its transform for "B/C". If that fails or the
// result is not usable, the next root of the same name is tried.
GameObject* World::findIn(std::string_view path, bool includeInactive) const {
    auto usable = [&](const GameObject* o) {
        return o && !o->destroyPending_ && (includeInactive || o->activeInHierarchy());
    };
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_) {
            if (usable(o.get()) && o->name() == path) return o.get();
        }
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (!o || o->parent() || o->name() != rootName) continue;
        Transform* t = o->transform().find(rest);
        if (t && usable(&t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::find(std::string_view nameOrPath) const {
    return findIn(nameOrPath, false);
}

GameObject* World::findIncludingInactive(std::string_view nameOrPath) const {
    return findIn(nameOrPath, true);
}

// With several matches, the one created first wins.
GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->destroyPending_ && o->activeInHierarchy() && o->tag() == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

void World::broadcastApplicationPause(bool paused) {
    // The count is fixed up front, so objects created by a callback are not told.
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (!o || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            if ((c.callbacks_ & kCallApplicationPause) && c.isActiveAndEnabled()) {
                guardedCall(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
            }
        }
    }
}

void World::broadcastApplicationQuit() {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (!o) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            // Unlike pause, quit also reaches inactive objects and disabled components, provided
            // they have had awake.
            if ((c.callbacks_ & kCallApplicationQuit) && c.awoken_ && !c.destroyed_) {
                guardedCall(c, "onApplicationQuit", [&] { c.onApplicationQuit(); });
            }
        }
    }
}

}  // namespace bl
