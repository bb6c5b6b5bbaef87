/*
 * Records the start-up and ad revenue reports, and answers the start-up callbacks locally after a
 * delay. init() records its event at once; one latency later it reports the start code, and after
 * a second latency the attribution. With the default 0.4 seconds, attribution arrives about 0.8
 * seconds after init().
 */
#include "packages/attribution/attribution_sdk.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/network/network.h"

namespace bl::attribution {

AttributionSdk::AttributionSdk(Engine& engine, analytics::EventOutputs outputs,
                               double latencySeconds)
    : AnalyticsService(engine, "attribution", std::move(outputs)),
      latency_(latencySeconds),
      calls_(engine) {}

void AttributionSdk::preInit(const std::string& appKey) {
    if (appKey.empty()) {
        logWarning("attribution: pre-initialised without an app key");
        return;
    }
    // Set only when there is a key, so after a call with an empty key init() still records
    // pre_initialized as false.
    preInitialized_ = true;
    record("pre_init", net::Json::object());
}

void AttributionSdk::init(const std::string& appKey, Config config,
                          RemoteConfigBlock remoteConfig) {
    // The app key identifies the game to the service; it is a setting and is not written out.
    record("init", net::Json::object({{"debug_mode", config.debugMode},
                                      {"sdk_logging", config.sdkLogging},
                                      {"remote_config", remoteConfig.enabled},
                                      {"pre_initialized", preInitialized_}}));
    // The key is checked only for being empty.
    int code = appKey.empty() ? kInvalidAppKey : kOk;
    calls_.after(latency_, [this, code, config = std::move(config)] {
        // Set before the callback runs, so onInitialized can already ask initialized().
        initialized_ = code == kOk;
        if (config.onInitialized) config.onInitialized(code);
        // After a failed start onAttribution is not called at all, not even with an error code.
        if (code != kOk || !config.onAttribution) return;
        auto* network = engine().system<net::Network>();
        // An engine without a network system counts as online. The state is read before the second
        // delay, so a change during that delay does not alter the answer.
        bool online = !network || network->reachable();
        calls_.after(latency_, [online, onAttribution = config.onAttribution] {
            if (online) {
                onAttribution(kOk, R"({"network":"Organic","campaign":"","is_organic":true})");
            } else {
                onAttribution(kNoNetwork, "");
            }
        });
    });
}

// Values are recorded as given. ecpm stays a price per thousand: 2.5 means 0.0025 for this one
// impression.
void AttributionSdk::reportAdRevenue(const AdRevenue& revenue) {
    record("ad_revenue", net::Json::object({{"ad_network", revenue.adNetworkName},
                                            {"mediation", revenue.mediationPlatform},
                                            {"ad_app_id", revenue.adApplicationId},
                                            {"ad_unit_id", revenue.adUnitId},
                                            {"ad_type", revenue.adType},
                                            {"ecpm", revenue.ecpm},
                                            {"currency", revenue.currency},
                                            {"rendered", revenue.rendered}}));
}

}  // namespace bl::attribution
