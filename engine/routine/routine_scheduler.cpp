/*
 * Runs coroutines in reusable slots, with a generation number telling one use of a slot from the
 * next. start() runs a routine at once up to its first wait; each wait records the innermost
 * handle in the shared RoutineState and queues an entry, and run() resumes the entries that are
 * due. Stopping does not search the queues: the entry left behind is dropped when its turn comes,
 * because its generation no longer matches. A routine stopped while running is only marked, and
 * resume() frees it after it suspends.
 */
#include "engine/routine/routine_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/routine/async_operation.h"
#include "engine/time/time.h"

namespace bl {

namespace {
// Reversed comparison: the standard heap functions keep the largest element in front, and here the
// earliest time must be there.
bool laterEntry(const auto& a, const auto& b) {
    return a.at > b.at;
}
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control back to the routine that awaited it, unless the whole
    // routine was stopped meanwhile.
    if (p.continuation && !(p.state && p.state->stopped)) return p.continuation;
    // Ends the resume() call in the scheduler, which then finds the routine done or stopped and
    // frees its slot.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string where = "a routine";
    if (state && state->owner) {
        where =
            state->owner->typeName() + " routine on '" + state->owner->gameObject().name() + "'";
    }
    try {
        throw;
    } catch (const std::exception& e) {
        logError(where, " failed: ", e.what());
    } catch (...) {
        logError(where, " failed");
    }
    // The coroutine still goes on to its final suspend, where this flag keeps an awaiting parent
    // from continuing. A failed nested step therefore ends the whole chain.
    if (state) state->stopped = true;
}

// The nested routine borrows its parent's state, so its waits are recorded in the same slot.
// Returning its handle starts it at once, without going through the queues.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    return h_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.resumeAt = h;
    s.scheduler->waitGameTime(s, seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.resumeAt = h;
    s.scheduler->waitRealTime(s, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = *h.promise().state;
    s.resumeAt = h;
    s.scheduler->waitFrame(s);
}

void detail::waitPoll(Routine::Handle h, bool (*poll)(void*), void* context) {
    RoutineState& s = *h.promise().state;
    s.resumeAt = h;
    s.scheduler->waitPoll(s, poll, context);
}

bool WaitOperation::await_ready() const {
    // A null operation counts as done, so check() is never queued with one.
    return !operation || operation->isDone();
}

void WaitOperation::await_suspend(Routine::Handle h) {
    detail::waitPoll(h, &check, this);
}

bool WaitOperation::check(void* self) {
    return static_cast<WaitOperation*>(self)->operation->isDone();
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineState& s : slots_) {
        if (s.generation != 0 && s.root) s.root.destroy();
    }
}

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) return {};
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    RoutineState& s = slots_[slot];
    // Clears what the last use left behind, such as the stopped flag, which finish() does not
    // reset.
    s = RoutineState{};
    s.scheduler = this;
    s.owner = owner;
    s.root = root;
    s.resumeAt = root;
    s.slot = slot;
    s.generation = nextGeneration_++;
    // Zero marks a free slot and an empty handle, so the counter skips it when it wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    root.promise().state = &s;
    ++live_;
    if (owner) ++owner->liveRoutines_;
    // Taken before resume(), because a routine that ends without waiting frees its slot and zeroes
    // the generation there. The caller then holds a handle that isRunning() reports as false.
    RoutineHandle handle{slot, s.generation};
    resume(s);
    return handle;
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return false;
    const RoutineState& s = slots_[handle.slot];
    return s.generation == handle.generation && !s.stopped;
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!isRunning(handle)) return;
    RoutineState& s = slots_[handle.slot];
    s.stopped = true;
    // A routine that stops itself is finished once it suspends.
    if (!s.running) finish(s);
}

void RoutineScheduler::stopAll(const Component* owner) {
    // The count spares a scan of the slots for components with no routines. A null owner goes on
    // to stop the routines started without one.
    if (owner && owner->liveRoutines_ == 0) return;
    for (RoutineState& s : slots_) {
        if (s.generation == 0 || s.owner != owner || s.stopped) continue;
        s.stopped = true;
        if (!s.running) finish(s);
    }
}

void RoutineScheduler::resume(RoutineState& s) {
    s.wait = RoutineState::Wait::None;
    s.running = true;
    s.resumeAt.resume();
    s.running = false;
    if (s.stopped || s.root.done()) finish(s);
}

void RoutineScheduler::finish(RoutineState& s) {
    // Destroying the outermost frame destroys the nested routines it awaits.
    s.root.destroy();
    s.root = {};
    s.resumeAt = {};
    if (s.owner) --s.owner->liveRoutines_;
    s.owner = nullptr;
    // Makes the handles and queued entries of this use stale.
    s.generation = 0;
    s.wait = RoutineState::Wait::None;
    --live_;
    free_.push_back(s.slot);
}

void RoutineScheduler::waitGameTime(RoutineState& s, double seconds) {
    s.wait = RoutineState::Wait::GameTime;
    // Even a wait of 0 seconds lasts until a later frame, so a routine looping on it cannot hold
    // up the phase. Begun in frame 100 at time 10, waitSeconds(2) is due at time 12 and not before
    // frame 101.
    s.notBeforeFrame = time_.frameCount() + 1;
    gameHeap_.push_back(entryFor(s, time_.time() + seconds));
    std::push_heap(gameHeap_.begin(), gameHeap_.end(), laterEntry<Entry, Entry>);
}

void RoutineScheduler::waitRealTime(RoutineState& s, double seconds) {
    s.wait = RoutineState::Wait::RealTime;
    s.notBeforeFrame = time_.frameCount() + 1;
    realHeap_.push_back(entryFor(s, time_.unscaledTime() + seconds));
    std::push_heap(realHeap_.begin(), realHeap_.end(), laterEntry<Entry, Entry>);
}

void RoutineScheduler::waitFrame(RoutineState& s) {
    s.wait = RoutineState::Wait::Frame;
    s.notBeforeFrame = time_.frameCount() + 1;
    frameList_.push_back(entryFor(s, 0));
}

void RoutineScheduler::waitPoll(RoutineState& s, bool (*poll)(void*), void* context) {
    s.wait = RoutineState::Wait::Poll;
    s.notBeforeFrame = time_.frameCount() + 1;
    s.poll = poll;
    s.pollContext = context;
    pollList_.push_back(entryFor(s, 0));
}

RoutineState* RoutineScheduler::waiting(const Entry& e, RoutineState::Wait kind) {
    RoutineState& s = slots_[e.slot];
    // The entry counts only if its slot is in the same use and still in this kind of wait.
    if (s.generation != e.generation || s.stopped || s.wait != kind) return nullptr;
    return &s;
}

void RoutineScheduler::runHeap(std::vector<Entry>& heap, double now, RoutineState::Wait kind) {
    // Pop what is due first, then resume: a resumed routine may wait again on this heap.
    scratch_.clear();
    // With now at 12, entries due at 11.5 and 12 leave in that order and one due at 12.1 stays.
    while (!heap.empty() && heap.front().at <= now) {
        std::pop_heap(heap.begin(), heap.end(), laterEntry<Entry, Entry>);
        scratch_.push_back(heap.back());
        heap.pop_back();
    }
    const std::int64_t frame = time_.frameCount();
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const Entry e = scratch_[i];
        RoutineState* s = waiting(e, kind);
        if (!s) continue;
        // The time has come but the frame has not, as with a zero wait begun earlier in this
        // frame; the entry goes back for a later run.
        if (s->notBeforeFrame > frame) {
            heap.push_back(e);
            std::push_heap(heap.begin(), heap.end(), laterEntry<Entry, Entry>);
            continue;
        }
        resume(*s);
    }
}

void RoutineScheduler::run() {
    runHeap(gameHeap_, time_.time(), RoutineState::Wait::GameTime);
    runHeap(realHeap_, time_.unscaledTime(), RoutineState::Wait::RealTime);

    const std::int64_t frame = time_.frameCount();
    // Swapping empties the list before anything resumes, so a routine that waits for a frame again
    // is queued for a later run, not visited in this loop. The vectors keep their capacity for
    // reuse.
    scratch_.swap(frameList_);
    frameList_.clear();
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const Entry e = scratch_[i];
        RoutineState* s = waiting(e, RoutineState::Wait::Frame);
        if (!s) continue;
        if (s->notBeforeFrame > frame) {
            frameList_.push_back(e);
        } else {
            resume(*s);
        }
    }

    scratch_.swap(pollList_);
    pollList_.clear();
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        const Entry e = scratch_[i];
        RoutineState* s = waiting(e, RoutineState::Wait::Poll);
        if (!s) continue;
        bool ready = false;
        // A condition is not polled in the frame its wait began; the entry is just kept.
        if (s->notBeforeFrame <= frame) {
            try {
                ready = s->poll(s->pollContext);
            } catch (const std::exception& ex) {
                logError("a routine's wait condition failed: ", ex.what(), "; the routine stops");
                s->stopped = true;
                // Only this routine ends; the conditions after it are still polled.
                finish(*s);
                continue;
            }
        }
        if (ready) {
            resume(*s);
        } else {
            pollList_.push_back(e);
        }
    }
}

}  // namespace bl
