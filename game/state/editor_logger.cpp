/*
 * Passes three log levels through one gate to the engine's current log. A message gets out only
 * when NDEBUG is undefined and the run-time switch is on.
 */
#include "game/state/editor_logger.h"

#include "engine/log/log.h"

namespace game {

bool EditorLogger::isLoggingEnabled = true;

namespace {

#ifdef NDEBUG
constexpr bool kDiagnosticsBuild = false;
#else
constexpr bool kDiagnosticsBuild = true;
#endif

void write(bl::LogLevel level, const std::string& message, const std::string& color) {
    if (!kDiagnosticsBuild || !EditorLogger::isLoggingEnabled) return;
    // With color "red" and message "hit" the text is "[red] hit"; an empty color adds no brackets.
    bl::Log::current().write(level, color.empty() ? message : "[" + color + "] " + message);
}

}  // namespace

void EditorLogger::Log(const std::string& message, const std::string& color) {
    write(bl::LogLevel::Debug, message, color);
}

void EditorLogger::LogWarning(const std::string& message, const std::string& color) {
    write(bl::LogLevel::Warning, message, color);
}

void EditorLogger::LogError(const std::string& message, const std::string& color) {
    write(bl::LogLevel::Error, message, color);
}

}  // namespace game
