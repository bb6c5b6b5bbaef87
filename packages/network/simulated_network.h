#pragma once

#include "packages/network/network.h"
#include "packages/network/real_time_calls.h"

namespace bl::net {

// A network that does not depend on the machine, for runs that must play the same way
// everywhere (scripted play, recording and replay): reachable unless forced offline, and every
// request answered after kLatencySeconds of real time without leaving the process. HEAD
// requests succeed; it serves no documents, so a GET answers 404.
class SimulatedNetwork final : public Network {
  public:
    static constexpr double kLatencySeconds = 0.2;

    explicit SimulatedNetwork(Engine& engine) : calls_(engine) {}

  protected:
    bool interfaceReachable() const override { return true; }
    void transmit(std::shared_ptr<WebRequest> request, double timeoutSeconds) override;

  private:
    RealTimeCalls calls_;
};

}  // namespace bl::net
