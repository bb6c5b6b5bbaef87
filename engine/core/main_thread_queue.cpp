/*
 * Queues closures under a mutex and runs them outside it, swapping two vectors so that their
 * storage is reused from one run to the next.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>

#include "engine/log/log.h"

namespace bl {

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void MainThreadQueue::run() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        // Work posted by a running closure lands in pending_ and waits for the next run.
        running_.swap(pending_);
    }
    for (auto& fn : running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            logError("work posted to the main thread failed: ", e.what());
        }
    }
    running_.clear();
}

}  // namespace bl
