/*
 * Reads recordings from text, and converts between their lines and the values a session uses. read
 * checks every line while it fills the header fields and the event list, so applyInput can index
 * and convert event arguments without checking again. For input, inputLines writes the difference
 * between two states, and applyInput puts such lines back one event at a time, after startFrame
 * has cleared what belongs to the last frame. Options and saved values have similar writers, whose
 * lines use the forms that read accepts.
 */
#include "app/script/recording.h"

#include <algorithm>

#include "app/options.h"
#include "app/script/line_tokenizer.h"
#include "app/script/script_parser.h"
#include "app/script/script_value.h"
#include "app/script/wall_time_text.h"
#include "engine/input/key.h"

namespace bl::app {

namespace {

using Words = std::vector<std::string>;

std::string join(std::int64_t frame, const std::string& verb, const Words& args) {
    return std::to_string(frame) + " " + ScriptParser::format(verb, args);
}

// Counts from 1, so the key with number 0 is never named. The names come out in key order, which
// makes equal sets give equal lines.
Words keyNames(const std::bitset<static_cast<std::size_t>(Key::Count)>& keys) {
    Words names;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i]) names.emplace_back(keyName(static_cast<Key>(i)));
    }
    return names;
}

// Sorted, so that two states holding the same buttons compare equal whatever order their lists are
// in.
Words heldButtons(const Input::State& s) {
    Words names;
    for (const auto& [name, held] : s.buttons) {
        if (held) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A tap is a name in both the pressed and the released list of one frame. A button that only went
// down is left out, because the change in held buttons already shows it.
Words tappedButtons(const Input::State& s) {
    Words names;
    for (const std::string& name : s.buttonsPressed) {
        if (std::find(s.buttonsReleased.begin(), s.buttonsReleased.end(), name) !=
            s.buttonsReleased.end()) {
            names.push_back(name);
        }
    }
    return names;
}

// An axis that is not listed reads as 0, so a missing axis and a centred one count as the same.
float axisValue(const Input::State& s, const std::string& name) {
    for (const auto& [n, v] : s.axes) {
        if (n == name) return v;
    }
    return 0;
}

Words floats(std::initializer_list<float> values) {
    Words out;
    for (float v : values)
        out.push_back(ScriptValue::write(v));
    return out;
}

// Text that is not a number gives 0. Lines from read have passed a number check before they get
// here.
float floatOf(const std::string& text) {
    return static_cast<float>(ScriptValue::number(text).value_or(0));
}

// Only lower-case digits pass; a hash written with A to F is refused.
bool isHex(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Checks the arguments of an input or frame-time event; empty when they are good.
std::string checkEvent(const std::string& verb, const Words& a) {
    auto numbers = [&](std::size_t n) -> std::string {
        if (a.size() != n) return verb + " takes " + std::to_string(n) + " numbers";
        for (const std::string& w : a) {
            if (!ScriptValue::number(w)) return "'" + w + "' is not a number";
        }
        return "";
    };
    // An empty list is good: it says that no key is held any more.
    if (verb == "keys" || verb == "key-taps") {
        for (const std::string& w : a) {
            if (!keyFromName(w)) return "'" + w + "' is not a key name";
        }
        return "";
    }
    if (verb == "buttons" || verb == "button-taps") return "";
    if (verb == "axis") {
        if (a.size() != 2 || !ScriptValue::number(a[1])) return "axis takes NAME VALUE";
        return "";
    }
    if (verb == "mouse") return numbers(2);
    if (verb == "mouse-delta" || verb == "tilt") return numbers(3);
    if (verb == "mouse-buttons" || verb == "mouse-taps") {
        // A wrong number of arguments becomes nullopt, so one test below covers both a bad count
        // and a bad number. The upper limit of 255 matches the eight bits that applyInput keeps.
        auto m = a.size() == 1 ? ScriptValue::integer(a[0]) : std::nullopt;
        if (!m || *m < 0 || *m > 255) return verb + " takes a bit mask from 0 to 255";
        return "";
    }
    if (verb == "frame-time") {
        auto s = a.size() == 1 ? ScriptValue::number(a[0]) : std::nullopt;
        if (!s || *s <= 0 || *s > 1) return "frame-time takes seconds above 0, at most 1";
        return "";
    }
    return "unknown event '" + verb + "'";
}

std::string pastTheEnd(const std::string& frame) {
    return "frame " + frame + " is past the longest replay (" +
           std::to_string(ScriptParser::kMaxFrames) + " frames)";
}

}  // namespace

// Starts from a fresh Recording, so nothing from an earlier read remains. It stops at the first
// bad line, and the fields filled up to then keep their values, so the contents count only when it
// returns true.
bool Recording::read(std::istream& in, std::string& error) {
    *this = Recording{};
    bool started = false;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // getline strips only the newline, so a file with Windows line ends would otherwise keep a
        // carriage return on each line.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        std::vector<LineToken> tokens;
        std::string problem;
        if (!LineTokenizer::split(text, tokens, problem)) return fail(problem);
        // Lines without tokens may even stand before the heading, and they still count in the line
        // numbers of errors.
        if (tokens.empty()) continue;
        Words words;
        for (const LineToken& t : tokens)
            words.push_back(t.text);
        const std::string& first = words[0];
        Words rest(words.begin() + 1, words.end());
        if (!started) {
            if (first != "bluelight-recording") return fail("this is not a bluelight recording");
            // The version is compared as text, so "01" does not pass for 1.
            if (rest.size() != 1 || rest[0] != std::to_string(kVersion)) {
                return fail("recordings of version " + (rest.empty() ? "?" : rest[0]) +
                            " cannot be played; this build plays version " +
                            std::to_string(kVersion));
            }
            started = true;
            continue;
        }
        // Header lines are accepted in any order after the heading. A second seed, frame-time,
        // start-time, scene or end replaces the first, while option, store and hash lines add up.
        if (first == "seed") {
            auto s = rest.size() == 1 ? ScriptValue::unsignedInteger(rest[0]) : std::nullopt;
            if (!s) return fail("seed takes a whole number");
            seed = *s;
        } else if (first == "frame-time") {
            if (auto why = checkEvent(first, rest); !why.empty()) return fail(why);
            frameTime = *ScriptValue::number(rest[0]);
        } else if (first == "start-time") {
            std::string why;
            auto t = rest.size() == 1 ? WallTimeText::parseTime(rest[0], &why) : std::nullopt;
            // The parser's own reason goes first; the general message below serves a wrong
            // argument count or a failure without a reason.
            if (!why.empty()) return fail(why);
            if (!t) return fail("start-time takes a time like 2026-03-01T08:30:00Z");
            startTime = *t;
        } else if (first == "scene") {
            if (rest.size() != 1) return fail("scene takes a name");
            scene = rest[0];
        } else if (first == "option") {
            if (rest.empty() || rest[0].rfind("--", 0) != 0)
                return fail("option takes --NAME [VALUE]");
            options.push_back(rest);
        } else if (first == "store") {
            if (rest.size() != 3) return fail("store takes int|float|text KEY VALUE");
            if (rest[0] == "int") {
                auto v = ScriptValue::integer(rest[2]);
                // The range is checked on the wide value, before the cast to 32 bits could change
                // it.
                if (!v || *v < INT32_MIN || *v > INT32_MAX)
                    return fail("'" + rest[2] + "' is not an int");
                store.emplace_back(rest[1], StoreValue(static_cast<std::int32_t>(*v)));
            } else if (rest[0] == "float") {
                if (!ScriptValue::number(rest[2])) return fail("'" + rest[2] + "' is not a float");
                store.emplace_back(rest[1], StoreValue(floatOf(rest[2])));
            } else if (rest[0] == "text") {
                store.emplace_back(rest[1], StoreValue(rest[2]));
            } else {
                return fail("'" + rest[0] + "' is not int, float or text");
            }
        } else if (first == "hash" || first == "end") {
            auto frame = rest.size() == 2 ? ScriptValue::integer(rest[0]) : std::nullopt;
            if (!frame || *frame < 0 || !isHex(rest[1]))
                return fail(first + " takes N and 16 hex digits");
            // A hash counts finished frames, while an event names the frame it comes before,
            // counted from 0. So a hash may equal the limit and an event may not: with a limit of
            // 10, events run from 0 to 9 and a hash may say 10.
            if (*frame > ScriptParser::kMaxFrames) return fail(pastTheEnd(rest[0]));
            Hash h{*frame, rest[1]};
            if (first == "hash") {
                hashes.push_back(h);
            } else {
                end = h;
            }
        } else if (auto frame = ScriptValue::integer(first)) {
            if (*frame < 0) return fail("frames count from 0");
            if (*frame >= ScriptParser::kMaxFrames) return fail(pastTheEnd(first));
            // Equal frames are fine, and their events keep the order of the file. Only a step back
            // is refused, which keeps the list sorted by frame.
            if (!events.empty() && *frame < events.back().frame) {
                return fail("frame " + first + " comes after frame " +
                            std::to_string(events.back().frame));
            }
            if (rest.empty()) return fail("missing what happens at frame " + first);
            Event e;
            e.frame = *frame;
            e.line = number;
            e.verb = rest[0];
            e.args.assign(rest.begin() + 1, rest.end());
            if (e.verb == "do") {
                // The frame and "do" are the first two tokens, so an act needs at least a third.
                if (tokens.size() < 3) return fail("do takes an act");
                ScriptParser acts(ScriptParser::Grammar::Acts);
                // The act is parsed from the raw line, not from the split words, so its quoting is
                // still there for the parser. In "12 do click Menu/Play" the third token begins at
                // offset 6, and the parser sees "click Menu/Play".
                if (!acts.parseLine(std::string_view(text).substr(tokens[2].begin), number, e.act,
                                    problem)) {
                    return fail(problem);
                }
            } else if (auto why = checkEvent(e.verb, e.args); !why.empty()) {
                return fail(why);
            }
            events.push_back(std::move(e));
        } else {
            return fail("unknown line '" + first + "'");
        }
    }
    if (!started) {
        error = "the recording is empty";
        return false;
    }
    // The first scene has no default, unlike the seed and the frame time, so a recording must name
    // it. A missing end line is accepted.
    if (scene.empty()) {
        error = "the recording names no first scene";
        return false;
    }
    return true;
}

// Writes only what is switched on, set or different from the default, so a plain session gives no
// lines. A new option here must also join the list in applyOptions, or replays will refuse it.
std::vector<std::vector<std::string>> Recording::optionLines(const Options& o) {
    std::vector<Words> lines;
    const Options defaults;
    if (o.offline) lines.push_back({"--offline"});
    if (!o.remoteConfig.empty()) lines.push_back({"--remote-config", o.remoteConfig});
    if (o.allowHttp) lines.push_back({"--allow-http"});
    if (o.probeUrl != defaults.probeUrl) lines.push_back({"--probe-url", o.probeUrl});
    if (o.adFill) lines.push_back({"--ad-fill", ScriptValue::write(*o.adFill)});
    if (o.adLatency) lines.push_back({"--ad-latency", ScriptValue::write(*o.adLatency)});
    if (o.adShow) lines.push_back({"--ad-show", ScriptValue::write(*o.adShow)});
    if (o.adCloseEarly) lines.push_back({"--ad-close-early"});
    return lines;
}

// `o` changes only after every check has passed, so a failure leaves it as it was.
bool Recording::applyOptions(Options& o, std::string& error) const {
    // Only what optionLines writes: the rest of a replay comes from the recording itself.
    static const char* const kTaken[] = {"--offline",   "--remote-config", "--allow-http",
                                         "--probe-url", "--ad-fill",       "--ad-latency",
                                         "--ad-show",   "--ad-close-early"};
    Words args;
    for (const Words& line : options) {
        // Cuts a value joined with "=", so "--ad-fill=0.5" is looked up as "--ad-fill". Without
        // "=" find gives npos and the whole word stays.
        std::string name = line[0].substr(0, line[0].find('='));
        if (std::find_if(std::begin(kTaken), std::end(kTaken),
                         [&](const char* t) { return name == t; }) == std::end(kTaken)) {
            error = "the recording's option " + name +
                    " is not one a replay takes (it takes --offline, --remote-config, "
                    "--allow-http, --probe-url and the --ad- options)";
            return false;
        }
        // All lines become one argument list, so the command-line parser checks the values the
        // same way as for a normal start.
        args.insert(args.end(), line.begin(), line.end());
    }
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        error = "the recording's options are not understood: " + parsed.error;
        return false;
    }
    const Options& p = parsed.options;
    // A file named in a recording is read only when the replay's own command line names it:
    // a recording from elsewhere must not choose what this machine reads.
    const bool webAddress =
        p.remoteConfig.rfind("https://", 0) == 0 || p.remoteConfig.rfind("http://", 0) == 0;
    if (!p.remoteConfig.empty() && !webAddress && p.remoteConfig != o.remoteConfig) {
        error = "the recording read its remote configuration from the file '" + p.remoteConfig +
                "'; a replay reads it only when its own command line gives the same "
                "--remote-config";
        return false;
    }
    // All eight are copied, also those the recording does not mention. For those `o` gets what
    // parseOptions left, so an --offline given only on the replay's command line does not last.
    o.offline = p.offline;
    o.allowHttp = p.allowHttp;
    o.remoteConfig = p.remoteConfig;
    o.probeUrl = p.probeUrl;
    o.adFill = p.adFill;
    o.adLatency = p.adLatency;
    o.adShow = p.adShow;
    o.adCloseEarly = p.adCloseEarly;
    return true;
}

// The type word comes first, because read needs it to choose how to parse the value: the number
// 250 and the text "250" differ only there.
std::string Recording::storeLine(const std::string& key, const StoreValue& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) {
        return ScriptParser::format("store", {"int", key, std::to_string(*i)});
    }
    if (auto* f = std::get_if<float>(&value)) {
        return ScriptParser::format("store", {"float", key, ScriptValue::write(*f)});
    }
    return ScriptParser::format("store", {"text", key, std::get<std::string>(value)});
}

std::vector<std::string> Recording::inputLines(std::int64_t frame, const Input::State& before,
                                               const Input::State& now) {
    std::vector<std::string> out;
    // A change writes the full set of held keys, not just the key that moved, so letting go of the
    // last one gives a line with no names.
    if (now.keys != before.keys) out.push_back(join(frame, "keys", keyNames(now.keys)));
    // A key that goes down and up between two frames leaves the held set unchanged, so the
    // comparison above misses it. Its bit is set in both masks, and that is what gets written.
    if (auto taps = now.keysPressed & now.keysReleased; taps.any()) {
        out.push_back(join(frame, "key-taps", keyNames(taps)));
    }
    for (const auto& [name, value] : now.axes) {
        if (value != axisValue(before, name)) {
            out.push_back(join(frame, "axis", {name, ScriptValue::write(value)}));
        }
    }
    // The loop above never meets an axis that has dropped out of the new list. Horizontal at 0.5
    // before and absent now is written here as "axis Horizontal 0"; without it the replay would
    // keep the stick pushed.
    for (const auto& [name, value] : before.axes) {
        if (value != 0 && axisValue(now, name) == 0)
            out.push_back(join(frame, "axis", {name, "0"}));
    }
    if (heldButtons(now) != heldButtons(before)) {
        out.push_back(join(frame, "buttons", heldButtons(now)));
    }
    if (Words taps = tappedButtons(now); !taps.empty()) {
        out.push_back(join(frame, "button-taps", taps));
    }
    if (!(now.mouse == before.mouse)) {
        out.push_back(join(frame, "mouse", floats({now.mouse.x, now.mouse.y})));
    }
    if (now.mouseButtons != before.mouseButtons) {
        out.push_back(join(frame, "mouse-buttons", {std::to_string(now.mouseButtons)}));
    }
    // Only bits set in both masks count: pressed 5 and released 4 give 4.
    if (int taps = now.mousePressed & now.mouseReleased; taps != 0) {
        out.push_back(join(frame, "mouse-taps", {std::to_string(taps)}));
    }
    // Compared with zero and not with the frame before, since movement and scroll last one frame.
    // The same movement in two frames running needs two lines.
    if (!(now.mouseDelta == Vector2{}) || now.scroll != 0) {
        out.push_back(
            join(frame, "mouse-delta", floats({now.mouseDelta.x, now.mouseDelta.y, now.scroll})));
    }
    const Vector3& a = now.acceleration;
    const Vector3& b = before.acceleration;
    if (a.x != b.x || a.y != b.y || a.z != b.z) {
        out.push_back(join(frame, "tilt", floats({a.x, a.y, a.z})));
    }
    return out;
}

// Arguments must have the form that read checks. Verbs that are not input, such as "do" and
// "frame-time", match no branch and leave the state alone.
void Recording::applyInput(const Event& e, Input::State& s) {
    const Words& a = e.args;
    auto keys = [&](auto& bits) {
        for (const std::string& name : a)
            bits.set(static_cast<std::size_t>(keyFromName(name).value_or(Key::None)));
        // A name that is no key sets the None bit, and clearing that bit afterwards makes the name
        // count for nothing.
        bits.reset(static_cast<std::size_t>(Key::None));
    };
    if (e.verb == "keys") {
        s.keys.reset();
        keys(s.keys);
    } else if (e.verb == "key-taps") {
        // Marks both edges and leaves the held keys as they are, the same pattern that inputLines
        // looks for.
        keys(s.keysPressed);
        keys(s.keysReleased);
    } else if (e.verb == "axis") {
        // The old entry goes first, so an axis is never listed twice. A value of 0 is not stored,
        // which axisValue reads as 0 anyway.
        std::erase_if(s.axes, [&](const auto& p) { return p.first == a[0]; });
        if (float v = floatOf(a[1]); v != 0) s.axes.emplace_back(a[0], v);
    } else if (e.verb == "buttons") {
        s.buttons.clear();
        for (const std::string& name : a)
            s.buttons.emplace_back(name, true);
    } else if (e.verb == "button-taps") {
        s.buttonsPressed.insert(s.buttonsPressed.end(), a.begin(), a.end());
        s.buttonsReleased.insert(s.buttonsReleased.end(), a.begin(), a.end());
    } else if (e.verb == "mouse") {
        s.mouse = {floatOf(a[0]), floatOf(a[1])};
    } else if (e.verb == "mouse-buttons") {
        s.mouseButtons = static_cast<std::uint8_t>(ScriptValue::integer(a[0]).value_or(0));
    } else if (e.verb == "mouse-taps") {
        auto mask = static_cast<std::uint8_t>(ScriptValue::integer(a[0]).value_or(0));
        // Or-ed in, so taps from several events of one frame add up.
        s.mousePressed |= mask;
        s.mouseReleased |= mask;
    } else if (e.verb == "mouse-delta") {
        s.mouseDelta = {floatOf(a[0]), floatOf(a[1])};
        s.scroll = floatOf(a[2]);
    } else if (e.verb == "tilt") {
        s.acceleration = {floatOf(a[0]), floatOf(a[1]), floatOf(a[2])};
    }
}

// Call it once a frame, before the first applyInput; later it would wipe the taps just applied.
// Held keys, buttons, axes, pointer position and tilt stay, because the lines name only their
// changes. Without the reset a single tap would repeat in every following frame.
void Recording::startFrame(Input::State& s) {
    s.keysPressed.reset();
    s.keysReleased.reset();
    s.buttonsPressed.clear();
    s.buttonsReleased.clear();
    s.mousePressed = s.mouseReleased = 0;
    s.mouseDelta = {};
    s.scroll = 0;
}

// Taken from a new Input, so a recorder and a replay can compare and build from the same first
// state.
Input::State Recording::restingInput() {
    return Input().state();
}

}  // namespace bl::app
