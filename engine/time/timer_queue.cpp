/*
 * Keeps timers in pool slots and orders the slot indices in a heap by due time, then sequence
 * number. Cancelling only marks a slot, which stays in the heap until run or purgeCancelled
 * releases it. run first moves everything due into firing_, then makes the calls. live_ and the
 * owner's pendingTimers_ count calls neither cancelled nor finished, so they change together.
 */
#include "engine/time/timer_queue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"

namespace bl {

bool TimerQueue::earlier(std::uint32_t a, std::uint32_t b) const {
    const Timer& x = pool_[a];
    const Timer& y = pool_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
}

// The heap holds the earliest call at its front; std::push_heap builds a max-heap, so its
// comparison is reversed.
void TimerQueue::push(std::uint32_t slot) {
    heap_.push_back(slot);
    std::push_heap(heap_.begin(), heap_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return earlier(b, a); });
}

void TimerQueue::schedule(Component* owner, NameId name, double due, double interval,
                          std::function<void()> fn) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(pool_.size());
        pool_.emplace_back();
    }
    Timer& t = pool_[slot];
    t.due = due;
    t.seq = nextSeq_++;
    t.owner = owner;
    t.name = name;
    t.interval = interval;
    t.fn = std::move(fn);
    t.cancelled = false;
    t.used = true;
    ++live_;
    // The slot keeps a raw owner pointer and later writes this counter through it, so the owner's
    // timers must be cancelled before it is destroyed.
    if (owner) ++owner->pendingTimers_;
    push(slot);
}

void TimerQueue::markCancelled(Timer& t) {
    // A second cancel must not lower the counters again.
    if (t.cancelled) return;
    t.cancelled = true;
    --live_;
    ++cancelledInHeap_;
    if (t.owner) --t.owner->pendingTimers_;
}

void TimerQueue::cancel(const Component* owner, NameId name) {
    // The counter saves scanning the pool; timers without an owner have none, so a null owner
    // scans.
    if (owner && owner->pendingTimers_ == 0) return;
    for (Timer& t : pool_) {
        if (t.used && t.owner == owner && t.name == name) markCancelled(t);
    }
}

void TimerQueue::cancelAll(const Component* owner) {
    if (owner && owner->pendingTimers_ == 0) return;
    for (Timer& t : pool_) {
        if (t.used && t.owner == owner) markCancelled(t);
    }
    purgeCancelled();
}

bool TimerQueue::has(const Component* owner, NameId name) const {
    if (owner && owner->pendingTimers_ == 0) return false;
    for (const Timer& t : pool_) {
        if (t.used && !t.cancelled && t.owner == owner && t.name == name) return true;
    }
    return false;
}

void TimerQueue::release(std::uint32_t slot) {
    Timer& t = pool_[slot];
    t.fn = nullptr;
    t.owner = nullptr;
    t.used = false;
    free_.push_back(slot);
}

// With 100 cancelled of 300 nothing happens; with 150 they are erased. Erasing breaks the heap
// order, so the heap is rebuilt.
void TimerQueue::purgeCancelled() {
    // Cancelled calls far in the future would otherwise sit in the heap until their time.
    if (cancelledInHeap_ < 64 || cancelledInHeap_ * 2 < heap_.size()) return;
    std::size_t purged = std::erase_if(heap_, [this](std::uint32_t slot) {
        if (!pool_[slot].cancelled) return false;
        release(slot);
        return true;
    });
    std::make_heap(heap_.begin(), heap_.end(),
                   [this](std::uint32_t a, std::uint32_t b) { return earlier(b, a); });
    // Cancelled slots now being fired are not in heap_, so they stay counted until run releases
    // them.
    cancelledInHeap_ -= purged;
}

void TimerQueue::run(double now) {
    auto later = [this](std::uint32_t a, std::uint32_t b) { return earlier(b, a); };
    firing_.clear();
    while (!heap_.empty() && pool_[heap_.front()].due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        firing_.push_back(heap_.back());
        heap_.pop_back();
    }
    for (std::uint32_t slot : firing_) {
        // An earlier call of this run may have cancelled this one.
        if (!pool_[slot].cancelled) {
            Component* owner = pool_[slot].owner;
            // The call may schedule more calls and so move the pool: run the function moved
            // out of its slot, never through a reference into the pool.
            auto call = std::move(pool_[slot].fn);
            if (owner) {
                guardedCall(*owner, "delayed call", [&] { call(); });
            } else {
                call();
            }
            // Put back for the next repeat; the slot cannot have been reused, as it is not yet
            // released.
            pool_[slot].fn = std::move(call);
        }
        Timer& t = pool_[slot];
        // Tested before rescheduling, since the call may have cancelled its own timer.
        if (t.cancelled) {
            --cancelledInHeap_;
            release(slot);
        } else if (t.interval >= 0) {
            t.due += t.interval;
            // Missed repeats are not made up: due 1.0, interval 0.5 and now 3.0 give 1.5, which
            // becomes the next double above 3.0.
            if (t.due <= now) t.due = std::nextafter(now, now + 1);
            t.seq = nextSeq_++;
            push(slot);
        } else {
            --live_;
            if (t.owner) --t.owner->pendingTimers_;
            release(slot);
        }
    }
}

}  // namespace bl
