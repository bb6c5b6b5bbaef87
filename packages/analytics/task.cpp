/*
 * Ends an operation once and passes its continuations to the main thread. Ending and adding both
 * check the status under the mutex, so a continuation is either stored before the end or posted
 * after it.
 */
#include "packages/analytics/task.h"

#include "engine/core/engine.h"

namespace bl::analytics {

Task::Status Task::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::string Task::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void Task::end(Status status, std::string error) {
    std::vector<std::function<void(const Task&)>> waiting;
    {
        std::lock_guard lock(mutex_);
        if (status_ != Status::Running) return;
        status_ = status;
        error_ = std::move(error);
        // Taken out under the lock but posted after its release, so the engine is not called with
        // the mutex held.
        waiting.swap(continuations_);
    }
    for (auto& fn : waiting)
        post(std::move(fn));
}

void Task::continueWithOnMainThread(std::function<void(const Task&)> fn) {
    {
        std::lock_guard lock(mutex_);
        if (status_ == Status::Running) {
            continuations_.push_back(std::move(fn));
            return;
        }
    }
    post(std::move(fn));
}

void Task::post(std::function<void(const Task&)> fn) {
    // Holding self keeps the task alive until fn has run; shared_from_this() needs a task owned by
    // a shared_ptr, as make() gives.
    engine_->runOnMainThread([self = shared_from_this(), fn = std::move(fn)] { fn(*self); });
}

}  // namespace bl::analytics
