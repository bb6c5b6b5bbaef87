/*
 * Sends game events to analytics services and ad revenue to the cloud and attribution services.
 * The level methods build one name with AnalyticsEvents and pass the same text on, so an event can
 * be matched by name between the cloud and game analytics. Services are looked up in the engine on
 * each call, and a missing game-analytics service does not stop the cloud event. The two revenue
 * reports are static and need no instance.
 */
#include "game/services/fire_base_event.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "game/services/analytics.h"
#include "game/services/persistent_instance.h"
#include "packages/attribution/attribution_sdk.h"

namespace game {

bl::Ref<FireBase_Event> FireBase_Event::instance;

namespace {

using bl::analytics::GameAnalytics;
using bl::analytics::ProgressionStatus;

// Null when no engine exists or the service is not installed, so each caller tests the result
// before using it. Nothing is cached, so no pointer can outlive the engine here.
GameAnalytics* gameAnalytics() {
    return bl::Engine::exists() ? bl::Engine::current().system<GameAnalytics>() : nullptr;
}

}  // namespace

void FireBase_Event::awake() {
    KeepFirstInstance(instance, *this);
}

void FireBase_Event::start() {
    // The keys are read only here, so they must be in place before start runs; a later change is
    // not passed on.
    if (auto* game = gameAnalytics()) game->initialize(gameKey, secretKey);
}

void FireBase_Event::Log_FB_Event(const std::string& name) {
    Analytics::LogCloud(name);
    LogDesignEvent(name);
}

void FireBase_Event::LogDesignEvent(const std::string& eventId) {
    if (auto* game = gameAnalytics()) game->addDesignEvent(eventId);
    // Written even when the service is absent, so this line alone does not show that the event was
    // sent.
    bl::logInfo("Design event logged: ", eventId);
}

void FireBase_Event::LogDesignEvent(const std::string& eventId, int Value) {
    if (auto* game = gameAnalytics()) game->addDesignEvent(eventId, Value);
    bl::logInfo("Design event logged: ", eventId);
}

void FireBase_Event::MissionOrLevelStartedEventLog(const std::string& GameMode, int LevelNumber) {
    std::string name = AnalyticsEvents::LevelStarted(GameMode, LevelNumber);
    Analytics::LogCloud(name);
    if (auto* game = gameAnalytics()) game->addProgressionEvent(ProgressionStatus::Start, name);
}

void FireBase_Event::MissionOrLevelFailEventLog(const std::string& GameMode, int LevelNumber) {
    std::string name = AnalyticsEvents::LevelFail(GameMode, LevelNumber);
    if (auto* game = gameAnalytics()) game->addProgressionEvent(ProgressionStatus::Fail, name);
    Analytics::LogCloud(name);
}

void FireBase_Event::MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber) {
    std::string name = AnalyticsEvents::LevelComplete(GameMode, LevelNumber);
    Analytics::LogCloud(name);
    if (auto* game = gameAnalytics()) game->addProgressionEvent(ProgressionStatus::Complete, name);
}

void FireBase_Event::MissionOrLevelPauseEventLog(const std::string& GameMode, int LevelNumber) {
    // A pause sends no progression event, so game analytics gets only starts, fails and
    // completions from the level methods.
    Analytics::LogCloud(AnalyticsEvents::LevelPaused(GameMode, LevelNumber));
}

void FireBase_Event::LogProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                         const std::string& progression02,
                                         const std::string& progression03, int score) {
    // The service drops the later levels when an earlier one is empty, as the log line does.
    if (auto* game = gameAnalytics()) {
        game->addProgressionEvent(status, progression01, progression02, progression03, score);
    }
    // The first empty level ends the printed path. With "World1", "" and "Boss" and a score of 50,
    // the line shows only "World1 with score 50"; with "World1", "Level2" and "" it shows
    // "World1:Level2".
    const char* statusName = bl::analytics::progressionStatusName(status);
    if (progression02.empty()) {
        bl::logInfo("Progression event logged: ", statusName, " ", progression01, " with score ",
                    score);
    } else if (progression03.empty()) {
        bl::logInfo("Progression event logged: ", statusName, " ", progression01, ":",
                    progression02, " with score ", score);
    } else {
        bl::logInfo("Progression event logged: ", statusName, " ", progression01, ":",
                    progression02, ":", progression03, " with score ", score);
    }
}

void FireBase_Event::ReportImpressionToCloud(const bl::mediation::AdInfo& impression) {
    const std::string& network = impression.networkName;
    // The match is exact, including case and the trailing space in the second spelling. A network
    // name spelled any other way is reported as a normal impression.
    if (network == "Google AdMob" || network == "Google AdMob " || network == "AdMob") return;
    Analytics::Log(AnalyticsEvents::impressionCall);
    Analytics::LogCloud(AnalyticsEvents::ad_impression.name,
                        {{"ad_platform", "AppLovin"},
                         {"ad_source", network},
                         {"ad_unit_name", impression.adUnitIdentifier},
                         {"ad_format", impression.adFormat},
                         {"value", impression.revenue},
                         {"currency", "USD"}});
}

void FireBase_Event::ReportRevenueToAttribution(const std::string& adNetworkName,
                                                const std::string& mediationPlatform,
                                                const std::string& adUnitId, int adType,
                                                double ecpm) {
    // Being static, this can be called with no engine alive, and Engine::current() is used only
    // after this test.
    if (!bl::Engine::exists()) return;
    auto* attribution = bl::Engine::current().system<bl::attribution::AttributionSdk>();
    if (!attribution) return;
    bl::attribution::AdRevenue revenue;
    revenue.adNetworkName = adNetworkName;
    revenue.mediationPlatform = mediationPlatform;
    revenue.adApplicationId = "";
    revenue.adUnitId = adUnitId;
    revenue.adType = adType;
    // Passed on unscaled, so the caller must supply revenue per thousand impressions: 2.5 here
    // means 0.0025 dollars for this one.
    revenue.ecpm = ecpm;
    revenue.currency = "USD";
    revenue.rendered = true;
    attribution->reportAdRevenue(revenue);
}

}  // namespace game
