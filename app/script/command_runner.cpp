/*
 * Carries out one parsed command at a time and reports how it went as an Outcome. `run` picks the
 * branch by verb, and whatever needs game time goes through `step`, which advances the session by
 * the configured frame time and counts the frames. The expectations step nothing: they look at the
 * engine as it stands, so a script has to let enough frames pass before it checks their effect.
 * Arguments are indexed without looking at how many there are, so a command must have its required
 * ones before it gets here.
 */
#include "app/script/command_runner.h"

#include <cmath>
#include <variant>

#include "app/game_session.h"
#include "app/script/line_tokenizer.h"
#include "app/script/object_dump.h"
#include "app/script/object_finder.h"
#include "app/script/script_parser.h"
#include "app/script/script_value.h"
#include "app/stop_signal.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace bl::app {

namespace {

// Text that is not a number reads as 0 and nothing is reported, so malformed arguments have to be
// turned down before this point.
double numberOf(const std::string& text) {
    return ScriptValue::number(text).value_or(0);
}

// A saved value as a failure message shows it: "int 3", "float 0.5", "text \"Officer\"".
std::string describe(const StoreValue& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return "float " + ScriptValue::write(*f);
    // Text is what remains after int and float; std::get would throw if the value held some other
    // type.
    return "text " + LineTokenizer::quote(std::get<std::string>(value), true);
}

}  // namespace

CommandRunner::CommandRunner(GameSession& session, std::ostream& out)
    : session_(session), out_(out), actions_(session) {
    // Marks where the script's own events begin, for `expectEvent`. Without the hook the mark
    // stays 0.
    if (session_.hooks.eventCount) eventsAtStart_ = session_.hooks.eventCount();
}

void CommandRunner::step(std::int64_t frames) {
    // The stop signal is looked at before each frame, so a long wait can end early, with fewer
    // frames stepped than asked for. A count of zero or less steps nothing.
    for (std::int64_t i = 0; i < frames && !StopSignal::requested(); ++i) {
        session_.step(session_.options().frameTime);
        ++frames_;
    }
}

Outcome CommandRunner::run(const ScriptCommand& c) {
    const std::string& verb = c.verb;
    const auto& a = c.args;
    const double frameTime = session_.options().frameTime;
    if (verb == "frames") {
        step(ScriptValue::integer(a[0]).value_or(0));
        return Outcome::done();
    }
    if (verb == "seconds") {
        // Script seconds are converted to whole frames: at a frame time of 0.02, 1.5 seconds
        // becomes 75 frames.
        const double frames = numberOf(a[0]) / frameTime;
        // Written as a negated `<=` so that NaN, which fails every such comparison, is refused
        // along with values that are too large. It must come before llround, whose result is
        // unspecified when the value does not fit.
        if (!(frames <= static_cast<double>(ScriptParser::kMaxFrames))) {
            return Outcome::fail("that is more than " + std::to_string(ScriptParser::kMaxFrames) +
                                 " frames");
        }
        step(std::llround(frames));
        return Outcome::done();
    }
    if (verb == "until-scene")
        return untilScene(a[0], a.size() > 1 ? numberOf(a[1]) : kSceneTimeout);
    if (verb == "scene") {
        // Passed on as a `load` act with the same arguments, line and text, so loading has one
        // implementation and messages can still point at the script's line.
        Outcome requested = actions_.perform({c.line, "load", a, c.text});
        if (!requested.ok()) return requested;
        // The scene asked for may already be the active one. Its name alone would then match at
        // once, before the reload had happened, hence the wait for loading to end as well.
        return untilScene(a[0], kSceneTimeout, true);
    }
    // Acts are taken before the verbs below are compared, so a verb that is also an act would
    // never reach its branch there.
    if (ScriptParser::isAct(verb)) return actions_.perform(c);
    if (verb == "key") return key(a[0], a[1]);
    if (verb == "axis") {
        session_.engine().input().setAxis(a[0], static_cast<float>(numberOf(a[1])));
        return Outcome::done();
    }
    if (verb == "expect-int" || verb == "expect-float" || verb == "expect-text" ||
        verb == "expect-absent") {
        return expectStored(c);
    }
    // Any second argument other than `true` means the object is expected to be inactive.
    if (verb == "expect-active") return expectActive(a[0], a[1] == "true");
    if (verb == "expect-label") return expectLabel(a[0], a[1]);
    if (verb == "expect-fill") {
        return expectFill(a[0], numberOf(a[1]), a.size() > 2 ? numberOf(a[2]) : 1e-3);
    }
    if (verb == "expect-scene") {
        const std::string& active = session_.engine().scenes().activeScene().name;
        if (active == a[0]) return Outcome::done();
        return Outcome::fail("the active scene is '" + active + "'");
    }
    if (verb == "expect-timescale") {
        float scale = session_.engine().time().timeScale();
        // The scale is a float and the expected value a double, so exact equality would fail for
        // most fractions: 0.1 as a float is off by about 1.5e-9.
        if (std::fabs(scale - numberOf(a[0])) <= 1e-6) return Outcome::done();
        return Outcome::fail("the time scale is " + ScriptValue::write(scale));
    }
    if (verb == "expect-event") return expectEvent(a[0], a.size() > 1 ? a[1] : "");
    if (verb == "expect-log") return expectLog(a[0], true);
    if (verb == "expect-no-log") return expectLog(a[0], false);
    if (verb == "screenshot") return screenshot(a[0]);
    if (verb == "dump") return dump(c);
    return Outcome::fail("'" + verb + "' cannot run here");
}

Outcome CommandRunner::untilScene(const std::string& name, double timeout, bool loaded) {
    SceneManager& scenes = session_.engine().scenes();
    // An unknown name fails at once, rather than after the whole timeout has been stepped through.
    if (!scenes.hasScene(name)) return Outcome::fail("no scene is registered as '" + name + "'");
    const double frames = timeout / session_.options().frameTime;
    if (!(frames <= static_cast<double>(ScriptParser::kMaxFrames))) {
        return Outcome::fail("a timeout of more than " + std::to_string(ScriptParser::kMaxFrames) +
                             " frames");
    }
    // The timeout is counted in frames of game time, not in real time: 30 seconds at a frame time
    // of 0.02 allows 1500 frames.
    const std::int64_t limit = std::llround(frames);
    auto arrived = [&] {
        return scenes.activeScene().name == name && !(loaded && scenes.isLoading());
    };
    for (std::int64_t i = 0; !arrived() && !StopSignal::requested(); ++i) {
        // Arrival is tested before the limit, so a scene that becomes active in the last permitted
        // frame still counts. With a timeout of 0 only a scene that is already there passes.
        if (i == limit) {
            return Outcome::fail("the active scene is still '" + scenes.activeScene().name +
                                 "' after " + ScriptValue::write(timeout) + " s");
        }
        step(1);
    }
    return Outcome::done();
}

Outcome CommandRunner::key(const std::string& name, const std::string& how) {
    Input& input = session_.engine().input();
    // An unrecognised name becomes Key::None here instead of failing the command.
    Key k = keyFromName(name).value_or(Key::None);
    if (how == "tap") {
        // Held for one frame, let go before the next.
        input.setKey(k, true);
        step(1);
        input.setKey(k, false);
    } else {
        // Anything but `down` releases the key. No frame is stepped, so the game first meets the
        // change when a later command steps; only `tap` advances time by itself.
        input.setKey(k, how == "down");
    }
    return Outcome::done();
}

Outcome CommandRunner::expectStored(const ScriptCommand& c) {
    const auto& a = c.args;
    std::optional<StoreValue> value = session_.engine().store().read(a[0]);
    // Handled first because a missing value is success here and a failure for the other three
    // verbs.
    if (c.verb == "expect-absent") {
        if (!value) return Outcome::done();
        return Outcome::fail("'" + a[0] + "' holds " + describe(*value));
    }
    if (!value) return Outcome::fail("'" + a[0] + "' is absent");
    bool held = false;
    if (c.verb == "expect-int") {
        // The stored type has to match as well as the value: a saved float 3 does not satisfy
        // `expect-int` with 3, and the failure message shows the type for that reason.
        auto* i = std::get_if<std::int32_t>(&*value);
        held = i && *i == ScriptValue::integer(a[1]).value_or(0);
    } else if (c.verb == "expect-float") {
        auto* f = std::get_if<float>(&*value);
        double tolerance = a.size() > 2 ? numberOf(a[2]) : 1e-4;
        // The tolerance is an absolute difference. With the default 1e-4, a stored 0.50005 passes
        // for 0.5 and 0.5002 does not.
        held = f && std::fabs(*f - numberOf(a[1])) <= tolerance;
    } else {
        auto* s = std::get_if<std::string>(&*value);
        held = s && *s == a[1];
    }
    if (held) return Outcome::done();
    return Outcome::fail("'" + a[0] + "' holds " + describe(*value));
}

Outcome CommandRunner::expectActive(const std::string& path, bool active) {
    GameObject* o = ObjectFinder(session_.engine().world()).find(path);
    if (!o) return Outcome::fail("no object at '" + path + "'");
    if (o->activeInHierarchy() == active) return Outcome::done();
    // Reached only when the state differs from the expected one, so `inactivity` is asked just
    // about objects that are not active.
    return Outcome::fail("'" + path + "' is " +
                         (o->activeInHierarchy() ? "active" : ObjectFinder::inactivity(*o)));
}

Outcome CommandRunner::expectLabel(const std::string& path, const std::string& text) {
    GameObject* o = ObjectFinder(session_.engine().world()).find(path);
    if (!o) return Outcome::fail("no object at '" + path + "'");
    // A button's caption sits on a child, so a label below the object counts too.
    const Text* label = o->getComponent<Text>();
    // The object's own text wins; children are searched only when it has none. The comparison
    // below is exact, including case and spaces.
    if (!label) label = o->getComponentInChildren<Text>(true);
    if (!label) return Outcome::fail("'" + path + "' has no text");
    if (label->text == text) return Outcome::done();
    // The text may have come from a child, so the message gives the path of the object that holds
    // it rather than the path in the script.
    std::string where = ObjectFinder::pathOf(label->gameObject());
    return Outcome::fail("'" + where + "' shows " + LineTokenizer::quote(label->text, true));
}

Outcome CommandRunner::expectFill(const std::string& path, double value, double tolerance) {
    GameObject* o = ObjectFinder(session_.engine().world()).find(path);
    if (!o) return Outcome::fail("no object at '" + path + "'");
    const Image* image = o->getComponent<Image>();
    if (!image) return Outcome::fail("'" + path + "' has no image");
    if (std::fabs(image->fillAmount() - value) <= tolerance) return Outcome::done();
    return Outcome::fail("'" + path + "' is filled to " + ScriptValue::write(image->fillAmount()));
}

Outcome CommandRunner::expectEvent(const std::string& name, const std::string& service) {
    const PlatformHooks& hooks = session_.hooks;
    // Without a way to ask, the expectation fails rather than passing unchecked.
    if (!hooks.eventSent) return Outcome::fail("this build has no analytics service to ask");
    if (hooks.eventSent(name, service, eventsAtStart_)) return Outcome::done();
    return Outcome::fail("no '" + name + "' event was sent" +
                         (service.empty() ? "" : " to the " + service + " service") +
                         " since the script started");
}

Outcome CommandRunner::expectLog(const std::string& text, bool present) {
    // The session's engine was made for this script, so its whole log is the script's.
    for (const LogLine& line : session_.engine().log().lines()) {
        // A plain, case-sensitive substring search. The first line that matches settles both
        // verbs: success for `expect-log`, failure for `expect-no-log`.
        if (line.text.find(text) == std::string::npos) continue;
        if (present) return Outcome::done();
        return Outcome::fail("the log says \"" + line.text + "\" at " +
                             ScriptValue::write(line.time) + " s");
    }
    // No line matched. This covers the log only up to now, so an unwanted line logged later needs
    // another check after it.
    if (!present) return Outcome::done();
    return Outcome::fail("no log line contains " + LineTokenizer::quote(text, true));
}

Outcome CommandRunner::screenshot(const std::string& file) {
    const auto& shoot = session_.hooks.screenshot;
    // The hook answers with an error text, empty on success. A missing hook is given the same
    // answer as a build without a renderer, so both are logged as skipped and the script goes on.
    std::string error = shoot ? shoot(file) : PlatformHooks::kNoRenderer;
    if (error == PlatformHooks::kNoRenderer) {
        logInfo("screenshot ", file, " skipped: this build has no offscreen renderer");
        return Outcome::done();
    }
    if (!error.empty()) return Outcome::fail(error);
    return Outcome::done();
}

Outcome CommandRunner::dump(const ScriptCommand& c) {
    World& world = session_.engine().world();
    // Without an argument the tree under each root of the world is printed; with a path, only that
    // object's tree.
    if (c.args.empty()) {
        for (GameObject* root : world.roots())
            ObjectDump::write(out_, *root);
        return Outcome::done();
    }
    GameObject* o = ObjectFinder(world).find(c.args[0]);
    if (!o) return Outcome::fail("no object at '" + c.args[0] + "'");
    ObjectDump::write(out_, *o);
    return Outcome::done();
}

}  // namespace bl::app
