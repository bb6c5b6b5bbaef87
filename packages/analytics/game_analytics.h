#pragma once

#include <string>

#include "packages/analytics/analytics_service.h"

namespace bl::analytics {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// "Start", "Complete", "Fail".
const char* progressionStatusName(ProgressionStatus status);

// The game-analytics service: design events (a name and an optional value) and progression
// events (a status and one to three levels). Events reach the journal and
// "analytics/game.jsonl".
class GameAnalytics final : public AnalyticsService {
  public:
    GameAnalytics(Engine& engine, EventOutputs outputs);

    // The game's keys come from the build's settings; the secret is used, never logged or kept.
    void initialize(const std::string& gameKey, const std::string& secretKey);
    bool initialized() const { return initialized_; }

    void addDesignEvent(const std::string& eventId);
    void addDesignEvent(const std::string& eventId, double value);
    // Levels after the first may be empty; the event is named "p1", "p1:p2" or "p1:p2:p3".
    void addProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = "",
                             const std::string& progression03 = "", int score = 0);

  private:
    bool initialized_ = false;
};

}  // namespace bl::analytics
