#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/time/clock.h"
#include "packages/analytics/task.h"
#include "packages/network/json.h"

namespace bl::analytics {

// Whether the cloud service can run on this device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableMissing", ...
const char* dependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    WallTime fetchTime{};  // of the last successful fetch
};

// Raised by the service when a call cannot be carried out (an unusable value, no service).
class RemoteConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The cloud remote-configuration service: values fetched from the service, activated, then
// read by key. Installed as an engine system.
class RemoteConfig : public EngineSystem {
  public:
    // Checks (and repairs where it can) what the service needs on this device. `answer` is
    // called on a worker thread of the service, never on the main thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    // The name of the service's default application.
    virtual std::string defaultApp() const = 0;
    // Values used for keys the fetched configuration lacks. May throw RemoteConfigError.
    virtual std::shared_ptr<Task> setDefaults(const std::map<std::string, net::Json>& defaults) = 0;
    // Fetches the configuration; a cache expiry of 0 always asks the service.
    virtual std::shared_ptr<Task> fetch(double cacheExpirationSeconds) = 0;
    virtual ConfigInfo info() const = 0;
    // Makes the last fetched values the ones read.
    virtual std::shared_ptr<Task> activate() = 0;
    // The active value of `key` as a boolean; a key held nowhere reads false. Throws
    // RemoteConfigError for a value that is no boolean.
    virtual bool getBoolean(const std::string& key) const = 0;
};

}  // namespace bl::analytics
