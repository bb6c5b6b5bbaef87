#pragma once

#include <string>
#include <vector>

#include "game/services/analytics_events.h"
#include "packages/analytics/cloud_analytics.h"

namespace game {

// How every screen reports its analytics events: straight to the two services, by the
// catalogue's names. A missing service (a test without it, a platform without it) is skipped.
class Analytics {
  public:
    // The event to the services its catalogue entry names.
    static void Log(const AnalyticsEvent& event);
    // A name chosen at run time (a button that passes its own event name) to both services.
    // Names outside the catalogue are sent too, with a warning, so a typo shows in the log.
    static void LogBoth(const std::string& name);
    // The cloud service only, optionally with parameters.
    static void LogCloud(const std::string& name,
                         const std::vector<bl::analytics::Parameter>& parameters = {});
    // The game-analytics service only, as a design event.
    static void LogDesign(const std::string& name);
};

}  // namespace game
