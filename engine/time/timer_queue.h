#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/name_id.h"

namespace bl {

class Component;

// Delayed and repeating calls by name on one time line (game time or real time).
// Calls due at the same moment run in the order they were scheduled; a call scheduled while
// the queue runs waits for the next run. Steady state allocates nothing: repeating calls reuse
// their slot, and freed slots are recycled.
class TimerQueue {
  public:
    void schedule(Component* owner, NameId name, double due, double interval,
                  std::function<void()> fn);
    void cancel(const Component* owner, NameId name);
    void cancelAll(const Component* owner);
    bool has(const Component* owner, NameId name) const;
    // Runs every call due at or before `now`, each at most once.
    void run(double now);
    std::size_t pending() const { return live_; }

  private:
    struct Timer {
        double due = 0;
        std::uint64_t seq = 0;
        Component* owner = nullptr;
        NameId name = 0;
        double interval = -1;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
        bool used = false;  // scheduled and not yet released (its function may be running)
    };
    bool earlier(std::uint32_t a, std::uint32_t b) const;
    void push(std::uint32_t slot);
    void release(std::uint32_t slot);
    void markCancelled(Timer& t);
    void purgeCancelled();

    std::vector<Timer> pool_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> heap_;
    std::vector<std::uint32_t> firing_;
    std::uint64_t nextSeq_ = 0;
    std::size_t live_ = 0;
    std::size_t cancelledInHeap_ = 0;  // cancelled slots still in the heap or being fired
};

}  // namespace bl
