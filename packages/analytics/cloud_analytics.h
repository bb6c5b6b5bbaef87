#pragma once

#include <string>
#include <vector>

#include "packages/analytics/analytics_service.h"

namespace bl::analytics {

// A named parameter of a cloud event: a text or a number.
struct Parameter {
    std::string name;
    net::Json value;
};

// The cloud analytics service: named events, some with parameters. Events reach the journal
// and "analytics/cloud.jsonl" in the order they were logged.
class CloudAnalytics final : public AnalyticsService {
  public:
    CloudAnalytics(Engine& engine, EventOutputs outputs);

    void logEvent(const std::string& name);
    // Parameters keep their order.
    void logEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // Collection is on from the start; while off, events are dropped.
    void setAnalyticsCollectionEnabled(bool enabled);
    bool analyticsCollectionEnabled() const { return enabled_; }

  private:
    bool enabled_ = true;
};

}  // namespace bl::analytics
