#pragma once

#include <string>

namespace game {

// The game's diagnostic log, with an on/off switch. A release build writes nothing.
class EditorLogger {
  public:
    static bool isLoggingEnabled;

    static void Log(const std::string& message, const std::string& color = "");
    static void LogWarning(const std::string& message, const std::string& color = "");
    static void LogError(const std::string& message, const std::string& color = "");
    static bool IsLoggingEnabled() { return isLoggingEnabled; }
    static void ToggleLogging(bool enable) { isLoggingEnabled = enable; }
};

}  // namespace game
