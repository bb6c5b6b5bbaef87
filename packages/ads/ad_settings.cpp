/*
 * Turns the ad settings into JSON and back, and loads them from a file. Loading ends in one of
 * three ways: a missing file is written with the defaults, an unreadable or unparsable one gives
 * the defaults, and a parsed one goes through fromJson. There each bad value is noted and replaced
 * on its own, so one mistake doesn't discard the rest. The notes gather in one string, which
 * loadOrCreate splits into separate warnings.
 */
#include "packages/ads/ad_settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/io/input_file.h"
#include "engine/log/log.h"

namespace bl::ads {

namespace {

// The settings are a few lines; anything much larger is not them.
constexpr std::size_t kFileLimit = 64u << 10;

// A null `problems` means the caller doesn't want the notes. The newline goes between notes, so
// the text has no blank line at either end.
void note(std::string* problems, const std::string& text) {
    if (!problems) return;
    if (!problems->empty()) *problems += '\n';
    *problems += text;
}

// A number in [low, high], else the fallback with a note.
double readNumber(const net::Json& v, const std::string& what, double low, double high,
                  double fallback, std::string* problems) {
    // A JSON null counts as not set: the fallback is kept without a note.
    if (v.isNull()) return fallback;
    if (!v.isNumber() || v.asNumber() < low || v.asNumber() > high) {
        note(problems, what + " must be a number from " + net::Json(low).dump() + " to " +
                           net::Json(high).dump() + "; got " + v.dump());
        return fallback;
    }
    return v.asNumber();
}

}  // namespace

// Gives all the formats the same share. It isn't clamped, but AdAnswers treats 1 or more as always
// filling and 0 or less as never.
void AdSettings::setFill(double share) {
    fill.fill(share);
}

// The keys must match those fromJson accepts, or a freshly written default file would draw
// warnings when next read.
net::Json AdSettings::toJson() const {
    net::Json fills = net::Json::object();
    for (int i = 0; i < kAdFormatCount; ++i)
        fills.set(adFormatName(static_cast<AdFormat>(i)), fill[i]);
    return net::Json::object({{"fill", std::move(fills)},
                              {"load_latency", loadLatency},
                              {"show_seconds", showSeconds},
                              {"close_early", closeEarly}});
}

AdSettings AdSettings::fromJson(const net::Json& document, std::string* problems) {
    // Starts from the defaults and overwrites only what the document gives validly, so s can be
    // returned at any point.
    AdSettings s;
    if (!document.isObject()) {
        note(problems, "the settings must be one JSON object");
        return s;
    }
    for (const auto& [key, value] : document.members()) {
        if (key == "fill") {
            if (!value.isObject()) {
                note(problems, "\"fill\" must be an object of format names and shares");
                continue;
            }
            for (const auto& [name, share] : value.members()) {
                // Names are matched exactly against adFormatName, and -1 marks one that no format
                // has.
                int format = -1;
                for (int i = 0; i < kAdFormatCount; ++i) {
                    if (name == adFormatName(static_cast<AdFormat>(i))) format = i;
                }
                if (format < 0) {
                    note(problems, "unknown ad format \"" + name + "\" in \"fill\"");
                    continue;
                }
                // The current entry doubles as the fallback: a "rewarded" share of 1.5 is noted
                // and stays at 0.9.
                s.fill[format] =
                    readNumber(share, "fill of " + name, 0, 1, s.fill[format], problems);
            }
        } else if (key == "load_latency") {
            s.loadLatency = readNumber(value, "\"load_latency\"", 0, 60, s.loadLatency, problems);
        } else if (key == "show_seconds") {
            s.showSeconds = readNumber(value, "\"show_seconds\"", 0, 120, s.showSeconds, problems);
        } else if (key == "close_early") {
            if (value.isBool()) {
                s.closeEarly = value.asBool();
            } else {
                note(problems, "\"close_early\" must be true or false; got " + value.dump());
            }
        } else {
            // An unknown key is only noted, so a misspelt setting shows up in the log while the
            // others still apply.
            note(problems, "unknown setting \"" + key + "\"");
        }
    }
    return s;
}

AdSettings AdSettings::loadOrCreate(const std::filesystem::path& file) {
    std::error_code exists;
    // symlink_status looks at the link itself, so a link whose target is missing counts as present
    // and isn't written through.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, exists))) {
        AdSettings defaults;
        std::error_code ec;
        // The error code isn't checked: if the directory can't be made, the file fails to open and
        // the warning below covers it.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << defaults.toJson().pretty();
        if (out) {
            logInfo("ads: wrote the default test-ad settings to ", file.string());
        } else {
            logWarning("ads: cannot write ", file.string(), "; using the default test-ad settings");
        }
        return defaults;
    }
    // Something the player put there is never replaced, only not used.
    std::string text, error;
    if (!InputFile::read(file, text, error, kFileLimit)) {
        logError("ads: ", file.string(), " ", error, "; using the default test-ad settings");
        return AdSettings();
    }
    net::Json document = net::Json::parse(text, &error);
    if (!error.empty()) {
        logError("ads: ", file.string(), " is not valid JSON (", error,
                 "); using the default test-ad settings");
        return AdSettings();
    }
    std::string problems;
    // Past this point the file is valid JSON, so problems concern single values and the good ones
    // are kept.
    AdSettings s = fromJson(document, &problems);
    if (!problems.empty()) {
        std::istringstream lines(problems);
        for (std::string line; std::getline(lines, line);)
            logWarning("ads: ", file.string(), ": ", line, "; the default is used");
    }
    return s;
}

}  // namespace bl::ads
