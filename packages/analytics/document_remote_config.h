#pragma once

#include <string>

#include "packages/analytics/remote_config.h"
#include "packages/network/real_time_calls.h"
#include "packages/network/worker.h"

namespace bl::analytics {

// The remote-configuration service, answering from a JSON document: a file, or an http://
// (https://) address fetched over the network. The document is one object of key to value
// ({"adSwitchFirebase": true, ...}); values may be booleans, 0/1 or "true"/"false". With no
// document the fetch fails, as it does when the service cannot be reached.
class DocumentRemoteConfig final : public RemoteConfig {
  public:
    // `source`: a path or a web address, empty for none; `latencySeconds` of real time before
    // each answer.
    DocumentRemoteConfig(Engine& engine, std::string source, double latencySeconds = 0.6);

    void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    std::string defaultApp() const override { return "[DEFAULT]"; }
    std::shared_ptr<Task> setDefaults(const std::map<std::string, net::Json>& defaults) override;
    std::shared_ptr<Task> fetch(double cacheExpirationSeconds) override;
    ConfigInfo info() const override { return info_; }
    std::shared_ptr<Task> activate() override;
    bool getBoolean(const std::string& key) const override;

    // Reads a value as the service does: booleans, numbers (non-zero is true) and the texts
    // "true"/"false", "1"/"0", "yes"/"no", "on"/"off" (any case). Throws for anything else.
    static bool toBoolean(const std::string& key, const net::Json& value);

  private:
    void fetched(const std::shared_ptr<Task>& task, const std::string& text, std::string error);

    std::string source_;
    double latency_;
    ConfigInfo info_;
    net::Json fetched_;
    net::Json active_;
    std::map<std::string, net::Json> defaults_;
    net::RealTimeCalls calls_;
    net::Worker worker_;
};

}  // namespace bl::analytics
