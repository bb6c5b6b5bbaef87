#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace bl::app {

namespace {

bool parseInt(const std::string& text, std::int64_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

struct Spec {
    const char* name;
    const char* value;  // nullptr: a flag without a value
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;
};

const std::vector<Spec>& specs() {
    static const std::vector<Spec> table = {
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&) { return o.help = true; }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, const std::string&) { return o.version = true; }},
        {"--headless", nullptr, "run without a window, sound or GPU",
         [](Options& o, const std::string&) { return o.headless = true; }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             std::int64_t n;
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
             o.seedGiven = true;
             return parseUnsigned(v, o.seed);
         }},
        {"--scene", "NAME", "start in the named scene instead of Splash",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.scene = v;
             return true;
         }},
    };
    return table;
}

}  // namespace

std::string usage() {
    std::ostringstream out;
    out << "usage: bluelight [options]\n\noptions:\n";
    for (const Spec& s : specs()) {
        std::string left = std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
        out << "  " << left;
        for (std::size_t i = left.size(); i < 22; ++i)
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
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Spec* spec = nullptr;
        for (const Spec& s : specs()) {
            if (arg == s.name) spec = &s;
        }
        if (!spec) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
        if (spec->value) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    result.error =
                        std::string("option ") + spec->name + " needs a value " + spec->value;
                    return result;
                }
                value = args[++i];
            }
        } else if (inlineValue) {
            result.error = std::string("option ") + spec->name + " takes no value";
            return result;
        }
        if (!spec->apply(result.options, value)) {
            result.error = std::string("bad value '") + value + "' for " + spec->name;
            return result;
        }
    }
    return result;
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "bluelight";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bluelight";
    }
    return std::filesystem::current_path() / "bluelight-data";
}

}  // namespace bl::app
