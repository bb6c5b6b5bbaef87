/*
 * Turns design and progression calls into named records, told apart by their "type" field, and
 * hands them to the base service through record(). Initialization only sets a flag and logs; the
 * event methods do not check it, so events given earlier are recorded too.
 */
#include "packages/analytics/game_analytics.h"

#include "engine/log/log.h"

namespace bl::analytics {

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Undefined";
}

GameAnalytics::GameAnalytics(Engine& engine, EventOutputs outputs)
    : AnalyticsService(engine, "game", std::move(outputs)) {}

void GameAnalytics::initialize(const std::string& gameKey, const std::string& secretKey) {
    // Only the first call has an effect; keys given later are ignored.
    if (initialized_) return;
    initialized_ = true;
    if (gameKey.empty() || secretKey.empty()) {
        logInfo("game analytics: initialised without keys; events are kept on this device");
    } else {
        logInfo("game analytics: initialised");
    }
}

void GameAnalytics::addDesignEvent(const std::string& eventId) {
    record(eventId, net::Json::object({{"type", "design"}}));
}

void GameAnalytics::addDesignEvent(const std::string& eventId, double value) {
    record(eventId, net::Json::object({{"type", "design"}, {"value", value}}));
}

void GameAnalytics::addProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                        const std::string& progression02,
                                        const std::string& progression03, int score) {
    net::Json levels = net::Json::array({progression01});
    std::string name = progression01;
    // The third level counts only when there is a second. "w1", "l2", "s3" gives the name
    // "w1:l2:s3" and three levels; "w1", "", "s3" gives "w1" and one level.
    if (!progression02.empty()) {
        levels.push(progression02);
        name += ":" + progression02;
        if (!progression03.empty()) {
            levels.push(progression03);
            name += ":" + progression03;
        }
    }
    record(name, net::Json::object({{"type", "progression"},
                                    {"status", progressionStatusName(status)},
                                    {"levels", std::move(levels)},
                                    {"score", score}}));
}

}  // namespace bl::analytics
