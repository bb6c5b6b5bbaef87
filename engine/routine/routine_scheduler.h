#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/routine/routine.h"

namespace bl {

class Component;
class Time;

// A running routine: where it waits and what wakes it.
struct RoutineState {
    enum class Wait { None, GameTime, RealTime, Frame, Poll };

    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resumeAt;  // the innermost routine of a nested chain
    Wait wait = Wait::None;
    std::int64_t notBeforeFrame = 0;
    bool (*poll)(void*) = nullptr;
    void* pollContext = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 while the slot is free
    bool running = false;
    bool stopped = false;
};

// Owns and resumes every routine. Waiting routines sit in a time-ordered heap (game or real
// time), a next-frame list or a polled list; a routine resumes at the earliest in the frame after
// it began waiting. Steady state allocates nothing.
class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over.
    void run();
    std::size_t live() const { return live_; }

    void waitGameTime(RoutineState& s, double seconds);
    void waitRealTime(RoutineState& s, double seconds);
    void waitFrame(RoutineState& s);
    void waitPoll(RoutineState& s, bool (*poll)(void*), void* context);

  private:
    struct Entry {
        double at;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    Entry entryFor(const RoutineState& s, double at) const { return {at, s.slot, s.generation}; }
    RoutineState* waiting(const Entry& e, RoutineState::Wait kind);
    void resume(RoutineState& s);
    void finish(RoutineState& s);
    void runHeap(std::vector<Entry>& heap, double now, RoutineState::Wait kind);

    const Time& time_;
    std::deque<RoutineState> slots_;  // stable addresses: promises point at their state
    std::vector<std::uint32_t> free_;
    std::vector<Entry> gameHeap_;
    std::vector<Entry> realHeap_;
    std::vector<Entry> frameList_;
    std::vector<Entry> pollList_;
    std::vector<Entry> scratch_;
    std::uint32_t nextGeneration_ = 1;
    std::size_t live_ = 0;
};

}  // namespace bl
