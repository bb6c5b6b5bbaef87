#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace bl {

class Collider;
class Engine;
class GameObject;
class Transform;
class World;
struct Collision;

// Which engine callbacks a component type overrides. Only those are scheduled, so a component
// without per-frame work costs nothing per frame.
enum CallbackBits : std::uint32_t {
    kCallUpdate = 1u << 0,
    kCallLateUpdate = 1u << 1,
    kCallFixedUpdate = 1u << 2,
    kCallTrigger = 1u << 3,
    kCallCollision = 1u << 4,
    kCallApplicationPause = 1u << 5,
    kCallApplicationQuit = 1u << 6,
};

// A script or engine part attached to an object. The engine calls the lifecycle functions below
// (see World for when); they are public only so the runtime can see which ones a type overrides.
class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // The type's readable name, for logs and object dumps.
    std::string typeName() const;

    // Calls `fn` after `delay` seconds of game time (stops while the time scale is 0).
    // Delayed calls keep running while the object is inactive and end with the component.
    void invoke(std::string_view name, float delay, std::function<void()> fn);
    // Calls `fn` after `delay` and then every `interval` game seconds, at most once a frame.
    void invokeRepeating(std::string_view name, float delay, float interval,
                         std::function<void()> fn);
    // Calls `fn` after `delay` seconds of real time, even while the game is frozen.
    void invokeRealtime(std::string_view name, float delay, std::function<void()> fn);
    // The same calls to one of the script's own methods: `invoke("Hide", 4, &Hud::Hide)`. The
    // call ends with the component, so no handle to it is needed.
    template <class T>
    void invoke(std::string_view name, float delay, void (T::*method)());
    template <class T>
    void invokeRepeating(std::string_view name, float delay, float interval, void (T::*method)());
    template <class T>
    void invokeRealtime(std::string_view name, float delay, void (T::*method)());
    // Cancels every pending call of that name on this component; safe from inside the call.
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    // Runs `routine` until its first wait; it resumes in the routine phase of later frames and
    // stops when this component is destroyed or its object deactivated. On an inactive object
    // it does not start (returns an empty handle).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    std::uint32_t callbacks() const { return callbacks_; }

  protected:
    Component() = default;

  private:
    template <class T>
    std::function<void()> bind(void (T::*method)());

    friend class GameObject;
    friend class World;
    friend class TimerQueue;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    std::uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // between onEnable and onDisable
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::int32_t listIndex_[3] = {-1, -1, -1};  // update, late update, fixed update
    int pendingTimers_ = 0;
    int liveRoutines_ = 0;
};

template <class T>
std::function<void()> Component::bind(void (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "a delayed call runs a method of a component");
    // Checked when the call is scheduled, where the mistake is made: a method of another
    // component type would otherwise run on the wrong object.
    T* self = dynamic_cast<T*>(this);
    if (!self) {
        throw std::invalid_argument("a delayed call to a method of " + demangle(typeid(T).name()) +
                                    " was scheduled on " + typeName());
    }
    return [self, method] { (self->*method)(); };
}

template <class T>
void Component::invoke(std::string_view name, float delay, void (T::*method)()) {
    invoke(name, delay, bind(method));
}

template <class T>
void Component::invokeRepeating(std::string_view name, float delay, float interval,
                                void (T::*method)()) {
    invokeRepeating(name, delay, interval, bind(method));
}

template <class T>
void Component::invokeRealtime(std::string_view name, float delay, void (T::*method)()) {
    invokeRealtime(name, delay, bind(method));
}

// The callbacks type T overrides, found by comparing member pointer types with the base's.
template <class T>
constexpr std::uint32_t callbackMaskOf() {
    std::uint32_t m = 0;
    using Frame = void (Component::*)();
    using Trigger = void (Component::*)(Collider&);
    using Contact = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::update), Frame>) m |= kCallUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Frame>) m |= kCallLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Frame>) m |= kCallFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), Trigger> ||
                  !std::is_same_v<decltype(&T::onTriggerStay), Trigger> ||
                  !std::is_same_v<decltype(&T::onTriggerExit), Trigger>)
        m |= kCallTrigger;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), Contact> ||
                  !std::is_same_v<decltype(&T::onCollisionStay), Contact> ||
                  !std::is_same_v<decltype(&T::onCollisionExit), Contact>)
        m |= kCallCollision;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>)
        m |= kCallApplicationPause;
    if constexpr (!std::is_same_v<decltype(&T::onApplicationQuit), Frame>)
        m |= kCallApplicationQuit;
    return m;
}

}  // namespace bl

// Scripts include this header alone; the object type comes with it.
#include "engine/core/game_object.h"
