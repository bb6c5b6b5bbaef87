#pragma once

#include <atomic>
#include <memory>

#include "packages/network/network.h"
#include "packages/network/worker.h"

namespace bl {
class Engine;
}

namespace bl::net {

// The desktop's network: reachable when an interface that is up (and not loopback) carries a
// default route; requests go out through libcurl on a background thread.
class SystemNetwork final : public Network {
  public:
    explicit SystemNetwork(Engine& engine);
    ~SystemNetwork() override;

  protected:
    bool interfaceReachable() const override;
    void transmit(std::shared_ptr<WebRequest> request, double timeoutSeconds) override;

  private:
    Engine& engine_;
    // Set on the way down: requests under way give up, queued ones are not sent.
    std::shared_ptr<std::atomic<bool>> stopping_ = std::make_shared<std::atomic<bool>>(false);
    Worker worker_;
};

}  // namespace bl::net
