#pragma once

#include <functional>
#include <memory>

namespace game {

// A reward callback wrapped once, where the facade receives it: every copy shares the one
// callback, which runs at most once however many copies are granted (a late duplicate reward
// event finds nothing to run). A failure inside the callback is logged, not propagated.
class OnceReward {
  public:
    OnceReward() = default;
    OnceReward(std::function<void()> callback);

    // Runs the callback unless it has run (or there is none).
    void grant() const;
    // A callback has been given and has not run yet.
    bool pending() const { return pending_ && *pending_; }
    // A plain callback that grants this reward, for an SDK's reward event.
    std::function<void()> asCallback() const;

  private:
    std::shared_ptr<std::function<void()>> pending_;
};

}  // namespace game
