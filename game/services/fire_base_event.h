#pragma once

#include <string>

#include "engine/core/component.h"
#include "packages/analytics/game_analytics.h"
#include "packages/mediation/mediation_types.h"

namespace game {

// The analytics utility: starts the game-analytics service, logs events and level progression
// to the two services, and sends the ad revenue reports. One object, kept across scenes; the
// first to wake is `instance` and a later copy removes itself.
class FireBase_Event : public bl::Component {
  public:
    // The first utility to wake; absent once its object is gone.
    static bl::Ref<FireBase_Event> instance;

    // The game-analytics service's keys: build settings, empty in development builds.
    std::string gameKey;
    std::string secretKey;

    // The cloud event, then the same name as a design event.
    void Log_FB_Event(const std::string& name);
    void LogDesignEvent(const std::string& eventId);
    void LogDesignEvent(const std::string& eventId, int Value);
    void MissionOrLevelStartedEventLog(const std::string& GameMode, int LevelNumber);
    void MissionOrLevelFailEventLog(const std::string& GameMode, int LevelNumber);
    void MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber);
    void MissionOrLevelPauseEventLog(const std::string& GameMode, int LevelNumber);
    // One, two or three levels: the later ones are used only when given.
    void LogProgressionEvent(bl::analytics::ProgressionStatus status,
                             const std::string& progression01, const std::string& progression02,
                             const std::string& progression03, int score);

    // A paid mediation impression to the cloud service: "impressionCall", then "ad_impression"
    // with its six parameters. Nothing when the ad network served it itself (its own revenue
    // reaches the service another way).
    static void ReportImpressionToCloud(const bl::mediation::AdInfo& impression);
    // A paid impression to the attribution service (revenue per thousand in US dollars).
    static void ReportRevenueToAttribution(const std::string& adNetworkName,
                                           const std::string& mediationPlatform,
                                           const std::string& adUnitId, int adType, double ecpm);

    void awake() override;
    void start() override;
};

}  // namespace game
