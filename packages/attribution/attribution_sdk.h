#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "packages/analytics/analytics_service.h"
#include "packages/network/real_time_calls.h"

namespace bl::attribution {

// One paid ad impression, as the attribution service wants it.
struct AdRevenue {
    std::string adNetworkName;
    std::string mediationPlatform;
    std::string adApplicationId;
    std::string adUnitId;
    int adType = 0;
    double ecpm = 0;  // per thousand impressions, in `currency`
    std::string currency = "USD";
    bool rendered = true;
};

// How the service starts. The callbacks run on the main thread.
struct Config {
    bool debugMode = false;
    bool sdkLogging = true;
    bool limitDataSharing = false;
    bool childDirected = false;
    bool regionalPrivacy = false;
    double waitIntervalSeconds = 0;
    std::string socialAppId;
    // The code is 0 when the service started.
    std::function<void(int code)> onInitialized;
    // Code 0 with the attribution data as text, else an error code and no data.
    std::function<void(int code, const std::string& data)> onAttribution;
};

// The service's own remote-configuration block.
struct RemoteConfigBlock {
    bool enabled = false;
    int mergeType = 0;  // 0: the service's default merge
    std::vector<std::pair<std::string, std::string>> customProperties;
};

// The attribution SDK: starts with the game's app key, attributes the install, and receives
// the ad revenue reports. Reports reach the journal and "analytics/attribution.jsonl".
class AttributionSdk final : public analytics::AnalyticsService {
  public:
    // Codes of the start-up and attribution answers.
    static constexpr int kOk = 0;
    static constexpr int kInvalidAppKey = 2;
    static constexpr int kNoNetwork = 1001;

    AttributionSdk(Engine& engine, analytics::EventOutputs outputs, double latencySeconds = 0.4);

    void preInit(const std::string& appKey);
    void init(const std::string& appKey, Config config, RemoteConfigBlock remoteConfig);
    bool initialized() const { return initialized_; }

    void reportAdRevenue(const AdRevenue& revenue);

  private:
    double latency_;
    bool preInitialized_ = false;
    bool initialized_ = false;
    net::RealTimeCalls calls_;
};

}  // namespace bl::attribution
