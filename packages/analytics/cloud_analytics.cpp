/*
 * Turns an event name and its typed parameters into one JSON record for the shared analytics base,
 * nesting the parameters under "params".
 */
#include "packages/analytics/cloud_analytics.h"

#include "engine/log/log.h"

namespace bl::analytics {

CloudAnalytics::CloudAnalytics(Engine& engine, EventOutputs outputs)
    : AnalyticsService(engine, "cloud", std::move(outputs)) {}

void CloudAnalytics::logEvent(const std::string& name) {
    logEvent(name, {});
}

void CloudAnalytics::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // Checked before the name, so while collection is off even a nameless event is dropped without
    // a warning.
    if (!enabled_) return;
    if (name.empty()) {
        logWarning("cloud analytics: an event without a name is dropped");
        return;
    }
    net::Json fields = net::Json::object();
    // An event without parameters has no "params" key at all, rather than an empty object.
    if (!parameters.empty()) {
        net::Json params = net::Json::object();
        for (const Parameter& p : parameters)
            params.set(p.name, p.value);
        fields.set("params", std::move(params));
    }
    record(name, std::move(fields));
}

void CloudAnalytics::setAnalyticsCollectionEnabled(bool enabled) {
    if (enabled != enabled_) logInfo("cloud analytics: collection ", enabled ? "on" : "off");
    enabled_ = enabled;
}

}  // namespace bl::analytics
