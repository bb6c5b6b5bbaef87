/*
 * Connects a component to the services that act for it: the world for enabling, two timer queues
 * for delayed calls and the scheduler for routines. Calls and routines are registered with `this`
 * as their owner, so they can be cancelled per component. These paths go through owner_, so the
 * component must be attached to an object first.
 */
#include "engine/core/component.h"

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/name_id.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"

namespace bl {

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With the object inactive, only the flag changes. Past this point enableCalled_ keeps
    // onEnable and onDisable paired, so neither is requested twice in a row.
    if (destroyed_ || !owner_->activeInHierarchy()) return;
    World& world = owner_->world();
    if (enabled && !enableCalled_) {
        world.enableComponent(*this);
    } else if (!enabled && enableCalled_) {
        world.disableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

std::string Component::typeName() const {
    std::string name = demangle(typeid(*this).name());
    // Searching from position 0 matches only a leading "bl::", whose 4 characters are dropped:
    // bl::AudioSource becomes AudioSource.
    if (name.rfind("bl::", 0) == 0) name.erase(0, 4);
    return name;
}

void Component::invoke(std::string_view name, float delay, std::function<void()> fn) {
    Engine& e = engine();
    // Due times are absolute: a delay of 2 requested at game time 10 falls due at 12. The interval
    // of -1 sets a single call apart from invokeRepeating, which passes 0 or more.
    e.timers().schedule(this, internName(name), e.time().time() + delay, -1, std::move(fn));
}

void Component::invokeRepeating(std::string_view name, float delay, float interval,
                                std::function<void()> fn) {
    Engine& e = engine();
    e.timers().schedule(this, internName(name), e.time().time() + delay,
                        interval > 0 ? interval : 0, std::move(fn));
}

void Component::invokeRealtime(std::string_view name, float delay, std::function<void()> fn) {
    Engine& e = engine();
    e.realTimers().schedule(this, internName(name), e.time().unscaledTime() + delay, -1,
                            std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    NameId id = internName(name);
    // The same name may be pending in game time and in real time, so both queues are cleared.
    engine().timers().cancel(this, id);
    engine().realTimers().cancel(this, id);
}

void Component::cancelInvoke() {
    engine().timers().cancelAll(this);
    engine().realTimers().cancelAll(this);
}

bool Component::isInvoking(std::string_view name) const {
    NameId id = internName(name);
    return engine().timers().has(this, id) || engine().realTimers().has(this, id);
}

bool Component::isInvoking() const {
    return pendingTimers_ > 0;
}

RoutineHandle Component::startRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines.
    if (destroyed_ || !owner_->activeInHierarchy()) {
        logWarning(typeName(), " on '", owner_->name(),
                   "' cannot start a routine while its object is inactive");
        return {};
    }
    return engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    engine().routines().stop(handle);
}

void Component::stopAllRoutines() {
    engine().routines().stopAll(this);
}

}  // namespace bl
