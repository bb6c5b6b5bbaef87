#include "app/audio/clip_cache.h"

#include <algorithm>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "content/audio/clip_synth.h"

namespace bl::app {

ClipCache::ClipCache(int sampleRate, bool background) : sampleRate_(sampleRate) {
    if (background) worker_ = std::thread([this] { work(); });
}

ClipCache::~ClipCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    abandon_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

ClipSamples ClipCache::get(const AudioClip& clip) {
    std::unique_lock lock(mutex_);
    if (auto it = ready_.find(clip.name); it != ready_.end()) return it->second;
    if (!worker_.joinable()) {
        lock.unlock();
        auto samples = std::make_shared<const std::vector<float>>(
            content::ClipSynth::render(clip, sampleRate_));
        lock.lock();
        return ready_.emplace(clip.name, std::move(samples)).first->second;
    }
    if (queued_.emplace(clip.name, clip).second) {
        order_.push_back(clip.name);
        wake_.notify_one();
    } else if (auto at = std::find(order_.begin(), order_.end(), clip.name); at != order_.end()) {
        // Something plays it now: it goes before the clips made only in case.
        order_.erase(at);
        order_.push_front(clip.name);
    }
    return nullptr;
}

void ClipCache::insert(const std::string& name, std::vector<float> samples) {
    std::lock_guard lock(mutex_);
    ready_[name] = std::make_shared<const std::vector<float>>(std::move(samples));
}

void ClipCache::work() {
    // Making clips is background work: it takes no core from the frame (on a software renderer
    // the first frame is drawn by threads that share the cores with this one), and has them
    // whenever the frame leaves them idle. The idle class gives way at once to any thread that
    // wakes, where even the lowest priority of the normal class keeps a core for a while;
    // refused that, it takes the lowest priority, and refused that too, it runs as it is.
    sched_param idle{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) != 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (stopping_) return;
        std::string name = order_.front();
        order_.pop_front();
        AudioClip clip = queued_.at(name);
        lock.unlock();
        auto samples = std::make_shared<const std::vector<float>>(
            content::ClipSynth::render(clip, sampleRate_, &abandon_));
        lock.lock();
        if (stopping_) return;
        queued_.erase(name);
        ready_.emplace(name, std::move(samples));
    }
}

}  // namespace bl::app
