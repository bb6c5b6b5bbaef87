#include "engine/log/log.h"

#include <cstdio>
#include <vector>

namespace bl {

namespace {
// Logs in creation order; the newest live one is current.
std::vector<Log*>& liveLogs() {
    static std::vector<Log*> logs;
    return logs;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

Log::Log() : Log(true) {}

Log::Log(bool registered) : registered_(registered) {
    if (registered_) liveLogs().push_back(this);
}

Log::~Log() {
    if (registered_) std::erase(liveLogs(), this);
}

Log& Log::current() {
    static Log fallback(false);
    auto& logs = liveLogs();
    return logs.empty() ? fallback : *logs.back();
}

void Log::write(LogLevel level, std::string text) {
    // A value from a file or the network can be any length; its line says how much was cut.
    if (text.size() > kLineLimit) {
        std::size_t cut = kLineLimit;
        // Not inside a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        std::size_t rest = text.size() - cut;
        text.resize(cut);
        text += "... (" + std::to_string(rest) + " more characters)";
    }
    LogLine line{level, clock_ ? clock_() : 0.0, std::move(text)};
    if (echo_ && level >= echoLevel_) {
        std::fprintf(stderr, "[%9.3f] %-7s %s\n", line.time, logLevelName(level),
                     line.text.c_str());
    }
    if (sink_) sink_(line);
    lines_.push_back(std::move(line));
    if (lines_.size() > capacity_) lines_.pop_front();
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t Log::count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        n += l.text.find(text) != std::string::npos;
    return n;
}

}  // namespace bl
