#pragma once

#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "packages/analytics/remote_config.h"

namespace bl::test {

// A remote-configuration service that answers exactly as a case says. The dependency check
// answers on a thread of its own (joined before the call returns, so the test knows it is
// done); every task ends at once.
class ScriptedRemoteConfig final : public analytics::RemoteConfig {
  public:
    explicit ScriptedRemoteConfig(Engine& engine) : engine_(engine) {}

    analytics::DependencyStatus dependencies = analytics::DependencyStatus::Available;
    bool defaultsThrow = false;
    analytics::LastFetchStatus fetchStatus = analytics::LastFetchStatus::Success;
    std::map<std::string, bool> values;     // keys the service holds
    std::optional<std::string> unreadable;  // reading this key throws
    std::thread::id answeredOn;
    int fetches = 0;

    void checkAndFixDependencies(std::function<void(analytics::DependencyStatus)> answer) override {
        std::thread worker([this, answer] {
            answeredOn = std::this_thread::get_id();
            answer(dependencies);
        });
        worker.join();
    }
    std::string defaultApp() const override { return "[DEFAULT]"; }
    std::shared_ptr<analytics::Task> setDefaults(const std::map<std::string, net::Json>&) override {
        if (defaultsThrow) throw analytics::RemoteConfigError("the service is not ready");
        return done(false);
    }
    std::shared_ptr<analytics::Task> fetch(double) override {
        ++fetches;
        info_.lastFetchStatus = fetchStatus;
        if (fetchStatus == analytics::LastFetchStatus::Success)
            info_.fetchTime = engine_.clock().now();
        return done(fetchStatus == analytics::LastFetchStatus::Failure);
    }
    analytics::ConfigInfo info() const override { return info_; }
    std::shared_ptr<analytics::Task> activate() override { return done(false); }
    bool getBoolean(const std::string& key) const override {
        if (unreadable && *unreadable == key) throw analytics::RemoteConfigError("bad value");
        auto it = values.find(key);
        return it != values.end() && it->second;
    }

  private:
    std::shared_ptr<analytics::Task> done(bool faulted) {
        auto task = analytics::Task::make(engine_);
        if (faulted) {
            task->fail("the fetch failed");
        } else {
            task->complete();
        }
        return task;
    }

    Engine& engine_;
    analytics::ConfigInfo info_;
};

}  // namespace bl::test
