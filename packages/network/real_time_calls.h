#pragma once

#include <functional>
#include <memory>

namespace bl {
class Engine;
}

namespace bl::net {

// Calls an online service's answer after a latency of real time (frozen game or not), on the
// main thread. Calls still pending when their owner goes away are dropped, so a service can
// never answer into a destroyed object.
class RealTimeCalls {
  public:
    explicit RealTimeCalls(Engine& engine) : engine_(engine) {}
    ~RealTimeCalls() { *alive_ = false; }
    RealTimeCalls(const RealTimeCalls&) = delete;
    RealTimeCalls& operator=(const RealTimeCalls&) = delete;

    // Runs `fn` after `seconds` of real time (0: in this frame's delayed-call phase or the
    // next). A call that throws is logged and the game goes on.
    void after(double seconds, std::function<void()> fn);
    Engine& engine() const { return engine_; }

  private:
    Engine& engine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace bl::net
