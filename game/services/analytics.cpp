/*
 * Forwards event names to the cloud and game-analytics services, each looked up in the running
 * engine at the time of the call.
 */
#include "game/services/analytics.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/analytics/game_analytics.h"

namespace game {

void Analytics::Log(const AnalyticsEvent& event) {
    // Each test excludes the opposite target, so Both passes the two of them and is sent once per
    // service.
    if (event.target != EventTarget::Game) LogCloud(event.name);
    if (event.target != EventTarget::Cloud) LogDesign(event.name);
}

void Analytics::LogBoth(const std::string& name) {
    if (!AnalyticsEvents::isKnown(name)) {
        bl::logWarning("analytics: \"", name, "\" is not in the event catalogue");
    }
    LogCloud(name);
    LogDesign(name);
}

void Analytics::LogCloud(const std::string& name,
                         const std::vector<bl::analytics::Parameter>& parameters) {
    // An event logged while no engine exists is dropped, not queued.
    if (!bl::Engine::exists()) return;
    if (auto* cloud = bl::Engine::current().system<bl::analytics::CloudAnalytics>()) {
        cloud->logEvent(name, parameters);
    }
}

void Analytics::LogDesign(const std::string& name) {
    if (!bl::Engine::exists()) return;
    if (auto* game = bl::Engine::current().system<bl::analytics::GameAnalytics>()) {
        game->addDesignEvent(name);
    }
}

}  // namespace game
