/*
 * Delays callbacks through the engine's real-time timer queue and drops those whose owner is gone.
 */
#include "packages/network/real_time_calls.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "engine/time/timer_queue.h"

namespace bl::net {

void RealTimeCalls::after(double seconds, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    // A zero or negative delay is due now.
    double due = engine_.time().unscaledTime() + (seconds > 0 ? seconds : 0);
    engine_.realTimers().schedule(nullptr, 0, due, -1, [alive, fn = std::move(fn)] {
        auto token = alive.lock();
        // The owner's destructor clears the flag, so fn never runs after it.
        if (!token || !*token) return;
        try {
            fn();
        } catch (const std::exception& e) {
            logError("a service's answer failed: ", e.what());
        }
    });
}

}  // namespace bl::net
