#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace bl {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    double time;  // game seconds when it was written
    std::string text;
};

// The engine's log. Lines go to standard error (from `echoLevel` up) and are kept in memory
// (the newest `capacity`) so tests and scripts can look for them.
class Log {
  public:
    // Longer texts are cut to this many bytes.
    static constexpr std::size_t kLineLimit = 1000;
    // Lines kept in memory.
    static constexpr std::size_t kCapacity = 4096;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // The log of the running engine, or a process-wide one before any engine exists.
    static Log& current();

    void write(LogLevel level, std::string text);

    void setEchoLevel(LogLevel level) { echoLevel_ = level; }
    void setEcho(bool echo) { echo_ = echo; }
    // Where the time stamp comes from; game time once the engine runs.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Extra receiver of every line (the platform's log, a file).
    void setSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

    const std::deque<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

  private:
    explicit Log(bool registered);

    bool registered_;
    std::deque<LogLine> lines_;
    // Enough for any scenario's expectations; a long run keeps only its recent past.
    std::size_t capacity_ = kCapacity;
    LogLevel echoLevel_ = LogLevel::Info;
    bool echo_ = true;
    std::function<double()> clock_;
    std::function<void(const LogLine&)> sink_;
};

namespace detail {
template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
}  // namespace detail

template <class... Args>
void logDebug(const Args&... args) {
    Log::current().write(LogLevel::Debug, detail::concat(args...));
}
template <class... Args>
void logInfo(const Args&... args) {
    Log::current().write(LogLevel::Info, detail::concat(args...));
}
template <class... Args>
void logWarning(const Args&... args) {
    Log::current().write(LogLevel::Warning, detail::concat(args...));
}
template <class... Args>
void logError(const Args&... args) {
    Log::current().write(LogLevel::Error, detail::concat(args...));
}

}  // namespace bl
