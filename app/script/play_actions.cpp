/*
 * Carries out parsed script commands on a running game session. A command enters through perform,
 * act picks the handler by its verb, and the handler works on the session's engine or hooks. Each
 * handler reports an Outcome, so a refusal comes back as text for the script instead of an
 * exception. Handlers that touch widgets first resolve the path through ObjectFinder, and most
 * also insist that the object is active.
 */
#include "app/script/play_actions.h"

#include <chrono>

#include "app/game_session.h"
#include "app/script/object_finder.h"
#include "app/script/script_parser.h"
#include "app/script/script_value.h"
#include "app/script/wall_time_text.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace bl::app {

// The listener is optional and hears only acts that succeeded, after they took effect. A failed
// act is not announced, so it leaves no line to perform again.
Outcome PlayActions::perform(const ScriptCommand& command) {
    Outcome outcome = act(command);
    if (outcome.ok() && performed) performed(ScriptParser::format(command.verb, command.args));
    return outcome;
}

// Arguments are indexed without a count check, so the command must already carry as many as its
// verb needs. A number that does not parse becomes 0 here instead of failing.
Outcome PlayActions::act(const ScriptCommand& c) {
    const std::string& verb = c.verb;
    const auto& a = c.args;
    KeyValueStore& store = session_.engine().store();
    if (verb == "load") return load(a[0]);
    if (verb == "click") return click(a[0]);
    if (verb == "press") return press(a[0]);
    if (verb == "release") return release(a[0]);
    if (verb == "drag") {
        return drag(a[0], static_cast<float>(ScriptValue::number(a[1]).value_or(0)));
    }
    if (verb == "type") return type(a[0], a[1]);
    if (verb == "set-int") {
        store.setInt(a[0], static_cast<int>(ScriptValue::integer(a[1]).value_or(0)));
        return Outcome::done();
    }
    if (verb == "set-float") {
        store.setFloat(a[0], static_cast<float>(ScriptValue::number(a[1]).value_or(0)));
        return Outcome::done();
    }
    if (verb == "set-text") {
        store.setString(a[0], a[1]);
        return Outcome::done();
    }
    if (verb == "delete-key") {
        store.deleteKey(a[0]);
        return Outcome::done();
    }
    if (verb == "wall-clock") return moveClock(a[0]);
    if (verb == "seed") {
        session_.engine().random().setSeed(ScriptValue::unsignedInteger(a[0]).value_or(0));
        return Outcome::done();
    }
    if (verb == "offline") return setOffline(a[0] == "on");
    if (verb == "ad") return adNext(a[1]);
    return Outcome::fail("'" + verb + "' is not an act");
}

Outcome PlayActions::load(const std::string& scene) {
    SceneManager& scenes = session_.engine().scenes();
    if (!scenes.hasScene(scene)) return Outcome::fail("no scene is registered as '" + scene + "'");
    // Checked before the request, so a load is refused, not queued, while another one runs.
    if (scenes.isLoading()) return Outcome::fail("another scene is still loading");
    scenes.loadScene(scene);
    return Outcome::done();
}

// On success `why` is left alone. On null it always holds a failure, which callers return as it
// is.
GameObject* PlayActions::reachable(const std::string& path, Outcome& why) const {
    GameObject* o = ObjectFinder(session_.engine().world()).find(path);
    if (!o) {
        why = Outcome::fail("no object at '" + path + "'");
    } else if (!o->activeInHierarchy()) {
        why = Outcome::fail("'" + path + "' is " + ObjectFinder::inactivity(*o));
        o = nullptr;
    }
    return o;
}

Outcome PlayActions::click(const std::string& path) {
    Outcome why;
    GameObject* o = reachable(path, why);
    if (!o) return why;
    // The lookup goes through the parents, so a click on a label inside a disabled button is
    // refused as well. An object with no Selectable passes on to the UI system, which decides
    // whether anything takes the click.
    if (auto* s = o->getComponentInParent<Selectable>(); s && !s->isInteractable()) {
        return Outcome::fail("'" + path + "' is not interactable");
    }
    if (!session_.engine().ui().click(*o)) {
        return Outcome::fail("'" + path + "' has no button (nothing on it takes a click)");
    }
    return Outcome::done();
}

Outcome PlayActions::press(const std::string& path) {
    Outcome why;
    GameObject* o = reachable(path, why);
    if (!o) return why;
    if (!session_.engine().ui().press(*o)) {
        return Outcome::fail("'" + path +
                             "' has no on-screen control (nothing on it takes a touch)");
    }
    return Outcome::done();
}

Outcome PlayActions::release(const std::string& path) {
    // Does not go through reachable: an object that became inactive while it was held must still
    // be found, or its press could not be ended.
    GameObject* o = ObjectFinder(session_.engine().world()).find(path);
    if (!o) return Outcome::fail("no object at '" + path + "'");
    if (!session_.engine().ui().release(*o)) {
        return Outcome::fail("'" + path + "' is not held (press it first)");
    }
    return Outcome::done();
}

// The interactable widget of type T on the object at `path`, or why there is none.
template <class T>
T* PlayActions::control(const std::string& path, const char* kind, Outcome& why) const {
    GameObject* o = reachable(path, why);
    if (!o) return nullptr;
    // Looks on the object itself, not its parents, so a drag or typed text needs the path of the
    // widget proper.
    T* control = o->getComponent<T>();
    if (!control) {
        why = Outcome::fail("'" + path + "' has no " + kind);
    } else if (!control->isInteractable()) {
        why = Outcome::fail("'" + path + "' is not interactable");
        control = nullptr;
    }
    return control;
}

Outcome PlayActions::drag(const std::string& path, float value) {
    Outcome why;
    auto* slider = control<Slider>(path, "slider", why);
    if (!slider) return why;
    const RectTransform* rt = slider->getComponent<RectTransform>();
    if (!rt) return Outcome::fail("'" + path + "' has no rectangle to drag along");
    // The finger lands in the middle of the bar and slides to where VALUE sits on it.
    UiSystem& ui = session_.engine().ui();
    Rect r = ui.canvasRect(*rt);
    float span = slider->maxValue - slider->minValue;
    // A slider whose limits are equal has no span to divide by and counts as its left end. Values
    // outside the limits are clamped to the nearer end.
    float t = span != 0 ? mathf::clamp01((value - slider->minValue) / span) : 0;
    // The movement is measured from the bar's centre. With limits 0 to 10, value 2.5 and a bar at
    // x 100 that is 200 wide, t is 0.25, the target is 150, the centre 200 and the delta -50.
    Vector2 delta{r.x + t * r.width - r.center().x, 0};
    if (!ui.drag(slider->gameObject(), delta)) {
        return Outcome::fail("'" + path + "' does not take a drag");
    }
    return Outcome::done();
}

Outcome PlayActions::type(const std::string& path, const std::string& text) {
    Outcome why;
    auto* field = control<InputField>(path, "input field", why);
    if (!field) return why;
    // The field has focus only while its text changes, and has given it up again before submit
    // runs.
    field->focused = true;
    field->setText(text);
    field->focused = false;
    field->submit();
    return Outcome::done();
}

Outcome PlayActions::moveClock(const std::string& to) {
    Clock& clock = session_.engine().clock();
    auto* manual = dynamic_cast<ManualClock*>(&clock);
    auto* system = dynamic_cast<SystemClock*>(&clock);
    if (!manual && !system) return Outcome::fail("this session's wall clock cannot be moved");
    bool moved = false;
    // A duration is tried first and moves the clock relative to now; other text must be an
    // absolute time. Only these two clock types can be moved, and at least one of the pointers is
    // set here.
    if (auto d = WallTimeText::parseDuration(to)) {
        auto by = std::chrono::duration_cast<std::chrono::system_clock::duration>(*d);
        moved = manual ? manual->advance(by) : system->advance(by);
    } else if (auto t = WallTimeText::parseTime(to)) {
        if (manual) {
            manual->set(*t);
            moved = true;
        } else {
            // The offset from the machine's time, when it fits.
            WallTime::rep offset;
            // A system clock keeps running, so it is shifted by the difference instead of being
            // set. At 08:00 a move to 08:30 advances it by 30 minutes. The builtin returns true on
            // overflow, and then advance is not called.
            moved = !__builtin_sub_overflow(t->time_since_epoch().count(),
                                            clock.now().time_since_epoch().count(), &offset) &&
                    system->advance(WallTime::duration(offset));
        }
    } else {
        return Outcome::fail("'" + to + "' is not a wall-clock time or move");
    }
    if (!moved) {
        return Outcome::fail("the wall clock at " + WallTimeText::formatTime(clock.now()) +
                             " cannot move to " + to + ": it holds only " + WallTimeText::kRange);
    }
    return Outcome::done();
}

Outcome PlayActions::setOffline(bool offline) {
    // The hook may be empty, and calling an empty std::function throws, so it is tested first.
    if (!session_.hooks.setOffline) {
        return Outcome::fail("this build has no network service to take offline");
    }
    session_.hooks.setOffline(offline);
    return Outcome::done();
}

Outcome PlayActions::adNext(const std::string& answer) {
    if (!session_.hooks.adNext) return Outcome::fail("this build has no ad stand-ins to answer");
    if (!session_.hooks.adNext(answer)) {
        return Outcome::fail("the ad stand-ins do not take the answer '" + answer + "'");
    }
    return Outcome::done();
}

}  // namespace bl::app
