#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

namespace bl {

class AsyncOperation;
class RoutineScheduler;
struct RoutineState;

// Names a started routine; empty when it did not start. Stale once the routine ends.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A resumable routine: a C++20 coroutine that waits with `co_await waitSeconds(2)`,
// `co_await nextFrame()`, `co_await waitUntil(pred)` and so on. It does nothing until a
// component starts it; `co_await otherRoutine()` runs another routine to its end as one step.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine from another runs it as a nested step of the same routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Waits `seconds` of game time; never resumes while the time scale is 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, frozen game or not.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void waitPoll(Routine::Handle h, bool (*poll)(void*), void* context);
}

// Resumes in the first routine phase in which `pred()` holds; does not wait when it holds now.
template <class Pred>
struct WaitUntil {
    Pred pred;
    bool await_ready() { return static_cast<bool>(pred()); }
    void await_suspend(Routine::Handle h) { detail::waitPoll(h, &WaitUntil::check, this); }
    void await_resume() const noexcept {}
    static bool check(void* self) {
        return static_cast<bool>(static_cast<WaitUntil*>(self)->pred());
    }
};

// Resumes once the operation (a scene load, a web request) is done.
struct WaitOperation {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    static bool check(void* self);
};

inline WaitSeconds waitSeconds(double seconds) {
    return {seconds};
}
inline WaitRealSeconds waitRealSeconds(double seconds) {
    return {seconds};
}
inline NextFrame nextFrame() {
    return {};
}
template <class Pred>
WaitUntil<Pred> waitUntil(Pred pred) {
    return {std::move(pred)};
}
inline WaitOperation waitFor(std::shared_ptr<AsyncOperation> op) {
    return {std::move(op)};
}

}  // namespace bl
