/*
 * Turns the command line into Options by way of one table, where each row holds an option's name,
 * its value's placeholder, its help text and a function that checks and stores the value.
 * parseOptions finds the row for an argument, fetches the value and calls that function, stopping
 * at the first error. Once the arguments are read it checks which options may go together. usage
 * prints the same table, so a new row is both parsed and documented. The small parsers at the top
 * take the whole text or fail. defaultDataDir stands apart and looks at the environment.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace bl::app {

namespace {

// from_chars stops at the first character it can't use, so the end pointer must be compared too:
// "12x" reads 12 but fails here. Empty text, a leading space or plus sign, and numbers beyond 64
// bits fail as well. `out` means something only when the result is true.
bool parseInt(const std::string& text, std::int64_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// "A..B", or a single "A" for A..A.
bool parseRange(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
    // "3..7" gives 3 and 7, and "5" gives 5 and 5. "3.." fails because its second half is empty.
    const auto dots = text.find("..");
    if (dots == std::string::npos) {
        if (!parseUnsigned(text, first)) return false;
        last = first;
    } else if (!parseUnsigned(text.substr(0, dots), first) ||
               !parseUnsigned(text.substr(dots + 2), last)) {
        return false;
    }
    // Callers count on this order: the seed rule subtracts the ends as unsigned numbers, which
    // would wrap for "7..3".
    return first <= last;
}

bool parseDouble(const std::string& text, double& out) {
    // strtod reads nothing from empty text and leaves `end` at its start, which is also its end,
    // so without this test it would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod accepts "inf" and "nan" and returns infinity for something like "1e999"; the finite
    // test turns these away.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// "HH:MM" from 00:00 to 23:59, as minutes since midnight.
bool parseClock(const std::string& text, int* minutes) {
    // The length test comes first so that the fixed positions read below exist. It also makes the
    // leading zero compulsory: "07:30" passes and "7:30" doesn't.
    if (text.size() != 5 || text[2] != ':') return false;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // "07:30" gives 7 and 30, stored as 450 minutes.
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    if (h > 23 || m > 59) return false;
    *minutes = h * 60 + m;
    return true;
}

struct OptionRule {
    const char* name;
    const char* value;  // nullptr: a flag without a value
    const char* help;
    // Returns false to reject the value, which parseOptions reports as a bad value. Flags get an
    // empty string and return the result of their assignment, which is true.
    std::function<bool(Options&, const std::string&)> apply;
};

const std::vector<OptionRule>& rules() {
    // Built once, on the first call, and kept for the life of the program, so parseOptions can
    // hold a pointer to a row. The help lists the options in this order.
    static const std::vector<OptionRule> table = {
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, const std::string&) { return o.version = true; }},
        {"--headless", nullptr, "run without a window, sound or GPU",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             std::int64_t n;
             // The parse has to come first: n has no value until it succeeds. Zero is accepted and
             // differs from leaving the option out, which keeps frames empty.
             if (!parseInt(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--frame-time", "S", "seconds per frame when headless (default 1/60)",
         [](Options& o, const std::string& v) {
             double s;
             if (!parseDouble(v, s) || s <= 0 || s > 1) return false;
             o.frameTime = s;
             return true;
         }},
        {"--data-dir", "DIR", "where saves live (default $XDG_DATA_HOME/bluelight)",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.dataDir = v;
             return true;
         }},
        {"--seed", "N", "seed of the game's random numbers",
         [](Options& o, const std::string& v) {
             // The seed is 1 by default, so its value alone can't show whether the player asked
             // for it.
             o.seedGiven = true;
             return parseUnsigned(v, o.seed);
         }},
        {"--scene", "NAME", "start in the named scene instead of Splash",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.scene = v;
             return true;
         }},
        {"--mode", "M", "start the gameplay scene in play mode M (1 to 4; 1 plays --level)",
         [](Options& o, const std::string& v) {
             std::int64_t n;
             // The range is checked on the 64-bit number, before the cast to int could cut it
             // short. Mode 0 is left out because Options uses it for no mode.
             if (!parseInt(v, n) || n < 1 || n > 4) return false;
             o.mode = static_cast<int>(n);
             return true;
         }},
        {"--level", "N", "the level of --mode 1 (1 and 2 races, 3 ramp, 4 mega ramp, 5 drift)",
         [](Options& o, const std::string& v) {
             std::int64_t n;
             if (!parseInt(v, n) || n < 0 || n > 99) return false;
             o.level = static_cast<int>(n);
             return true;
         }},
        {"--resolution", "WxH", "window size in pixels (default 1280x720)",
         [](Options& o, const std::string& v) {
             auto x = v.find('x');
             std::int64_t w, h;
             // The text splits at the first 'x': "1920x1080" gives 1920 and 1080, while
             // "1920x1080x2" fails on "1080x2". The sizes are compared only after both halves have
             // parsed, since w and h are unset before that.
             if (x == std::string::npos || !parseInt(v.substr(0, x), w) ||
                 !parseInt(v.substr(x + 1), h) || w < 320 || h < 240 || w > 7680 || h > 4320) {
                 return false;
             }
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return true;
         }},
        {"--fullscreen", nullptr, "fill the screen",
         [](Options& o, const std::string&) { return o.fullscreen = true; }},
        {"--screenshot", "FILE", "render offscreen, write a PNG after --frames frames, exit",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.screenshot = v;
             return true;
         }},
        {"--script", "FILE", "play a scenario script headless; saves in memory unless --data-dir",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.script = v;
             return true;
         }},
        {"--repeat", "N", "play the script N times in one session (0: until stopped)",
         [](Options& o, const std::string& v) {
             std::int64_t n;
             if (!parseInt(v, n) || n < 0 || n > 1'000'000'000) return false;
             o.repeat = n;
             return true;
         }},
        {"--record", "FILE", "record every frame's input to FILE",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.record = v;
             return true;
         }},
        {"--replay", "FILE", "replay a recording headless",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.replay = v;
             return true;
         }},
        {"--autoplay", "M|A..B|all",
         "headless, a bot plays mission M (0..24), those A to B, or every one, by the controls",
         [](Options& o, const std::string& v) {
             // These starting values are the range for "all", missions 0 to 24. Other text
             // overwrites both, and "3..5" lists 3, 4 and 5.
             std::uint64_t first = 0, last = kAutoplayMissions - 1;
             if (v != "all" && (!parseRange(v, first, last) ||
                                last >= static_cast<std::uint64_t>(kAutoplayMissions)))
                 return false;
             o.autoplayAll = v == "all";
             // Giving the option again replaces the earlier list instead of adding to it.
             o.autoplay.clear();
             for (std::uint64_t m = first; m <= last; ++m)
                 o.autoplay.push_back(static_cast<int>(m));
             return true;
         }},
        {"--autoplay-report", "FILE", "write the bot's results to FILE as JSON",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.autoplayReport = v;
             return true;
         }},
        {"--autoplay-seeds", "A..B", "play each mission once per seed A to B (at most 1000)",
         [](Options& o, const std::string& v) {
             std::uint64_t a, b;
             // Both ends count, so a difference of 999 is already 1000 seeds: "1..1000" passes and
             // "0..1000" doesn't. parseRange has made sure that b is not below a.
             if (!parseRange(v, a, b) || b - a >= 1000) return false;
             o.autoplaySeedFirst = a;
             o.autoplaySeedLast = b;
             return true;
         }},
        {"--autoplay-double", nullptr, "the bot takes the complete panel's 2x video",
         [](Options& o, const std::string&) { return o.autoplayDouble = true; }},
        {"--autoplay-fail-first", nullptr,
         "the bot lets each mission's first try run out, then takes the failed panel's RESTART",
         [](Options& o, const std::string&) { return o.autoplayFailFirst = true; }},
        {"--time-of-day", "HH:MM", "the city's clock when a game starts (saved; default 12:00)",
         [](Options& o, const std::string& v) {
             int minutes = 0;
             if (!parseClock(v, &minutes)) return false;
             // Midnight is stored as 0, which is not the same as absent: absent keeps the saved
             // clock.
             o.timeOfDay = minutes;
             return true;
         }},
        {"--weather", "clear|rain", "the city's weather (saved; default clear)",
         [](Options& o, const std::string& v) {
             if (v != "clear" && v != "rain") return false;
             // "clear" stores 0 and doesn't leave the field empty, so it replaces a saved rain
             // setting.
             o.rain = v == "rain" ? 1 : 0;
             return true;
         }},
        {"--offline", nullptr, "act as if the network were unreachable",
         [](Options& o, const std::string&) { return o.offline = true; }},
        {"--remote-config", "SRC", "remote configuration from a JSON file or https:// address",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.remoteConfig = v;
             return true;
         }},
        {"--allow-http", nullptr, "let --remote-config fetch over plain http (a local test server)",
         [](Options& o, const std::string&) { return o.allowHttp = true; }},
        {"--probe-url", "URL", "address the connectivity probe asks",
         [](Options& o, const std::string& v) {
             // rfind with position 0 tests just the start of the text, so this asks whether the
             // address begins with either scheme.
             if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) return false;
             o.probeUrl = v;
             return true;
         }},
        {"--ad-fill", "F", "share of test ad requests that fill, 0..1",
         [](Options& o, const std::string& v) {
             double f;
             if (!parseDouble(v, f) || f < 0 || f > 1) return false;
             o.adFill = f;
             return true;
         }},
        {"--ad-latency", "S", "seconds a test ad takes to load",
         [](Options& o, const std::string& v) {
             double s;
             if (!parseDouble(v, s) || s < 0 || s > 60) return false;
             o.adLatency = s;
             return true;
         }},
        {"--ad-show", "S", "seconds a full-screen test ad stays up",
         [](Options& o, const std::string& v) {
             double s;
             if (!parseDouble(v, s) || s < 0 || s > 120) return false;
             o.adShow = s;
             return true;
         }},
        {"--ad-close-early", nullptr, "close rewarded test ads before the reward",
         [](Options& o, const std::string&) { return o.adCloseEarly = true; }},
    };
    return table;
}

}  // namespace

std::string usage() {
    std::ostringstream out;
    out << "usage: bluelight [options]\n\noptions:\n";
    for (const OptionRule& s : rules()) {
        std::string left = std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
        out << "  " << left;
        // Help texts start in one column: "--frames N" has 10 characters and gets 14 spaces. A
        // left part of 24 characters or more would run straight into its help text, so a longer
        // option needs a wider column.
        for (std::size_t i = left.size(); i < 24; ++i)
            out << ' ';
        out << s.help << "\n";
    }
    return out.str();
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first '=', so "--data-dir=a=b" has the value "a=b". The
        // value is copied out before arg is cut down to the name.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionRule* rule = nullptr;
        // Names must match in full; shortened forms are unknown options. The names in the table
        // differ, so at most one row matches.
        for (const OptionRule& s : rules()) {
            if (arg == s.name) rule = &s;
        }
        if (!rule) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (rule->value) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    result.error =
                        std::string("option ") + rule->name + " needs a value " + rule->value;
                    return result;
                }
                // Steps over the value so that the loop doesn't take it for an option. The next
                // argument is used whatever it looks like: "--frames --headless" tries
                // "--headless" as the number and fails.
                value = args[++i];
            }
        } else if (inlineValue) {
            // inlineValue, not the text, decides this, so "--headless=" is an error even with
            // nothing after the sign.
            result.error = std::string("option ") + rule->name + " takes no value";
            return result;
        }
        // Values go straight into the result, so when an option is repeated the last one stands.
        if (!rule->apply(result.options, value)) {
            result.error = std::string("bad value '") + value + "' for " + rule->name;
            return result;
        }
    }
    // These checks wait until the arguments are read, so the options may come in any order. An
    // empty mission list means that --autoplay was not given, because its rule stores at least one
    // mission when it succeeds.
    if ((result.options.autoplaySeedLast != 0 || !result.options.autoplayReport.empty()) &&
        result.options.autoplay.empty()) {
        result.error = "--autoplay-report and --autoplay-seeds need --autoplay";
        return result;
    }
    if ((result.options.autoplayDouble || result.options.autoplayFailFirst) &&
        result.options.autoplay.empty()) {
        result.error = "--autoplay-double and --autoplay-fail-first need --autoplay";
        return result;
    }
    // main tries replay, then script, then autoplay, and runs the first one it finds. Without this
    // check a combination would quietly drop one of the requests.
    if (!result.options.autoplay.empty() &&
        (!result.options.script.empty() || !result.options.replay.empty() ||
         !result.options.record.empty() || !result.options.screenshot.empty())) {
        result.error =
            "--autoplay plays on its own: no --script, --replay, --record or --screenshot";
        return result;
    }
    // Switches that steer ads are not fetched where anyone on the way can rewrite them.
    if (result.options.remoteConfig.rfind("http://", 0) == 0 && !result.options.allowHttp) {
        result.error =
            "--remote-config fetches over https only; add --allow-http for a local "
            "test server";
    }
    // The options come back filled in even when error is set, so the caller has to look at error
    // first.
    return result;
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the path would be a bare
    // relative "bluelight".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "bluelight";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bluelight";
    }
    // Taken from the working directory at the time of the call, so starting the game elsewhere
    // gives another folder.
    return std::filesystem::current_path() / "bluelight-data";
}

}  // namespace bl::app
