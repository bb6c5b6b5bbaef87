#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace bl::app {

using ClipSamples = std::shared_ptr<const std::vector<float>>;

// The samples of every clip the game has asked for, made by the sound bank's synthesiser. With
// a worker thread the first request of a clip returns nothing and the clip is ready a moment
// later (the longest, a music loop, takes a few tens of milliseconds), so the frame never waits.
class ClipCache {
  public:
    // `background` false makes every clip at once on the caller's thread (tests, tools).
    ClipCache(int sampleRate, bool background);
    ~ClipCache();
    ClipCache(const ClipCache&) = delete;
    ClipCache& operator=(const ClipCache&) = delete;

    int sampleRate() const { return sampleRate_; }
    // The clip's samples, or null while they are being made (asking again puts a waiting clip
    // first in line). Thread-safe.
    ClipSamples get(const AudioClip& clip);
    // Puts samples under a clip name, replacing what the synthesiser would make.
    void insert(const std::string& name, std::vector<float> samples);

  private:
    void work();

    int sampleRate_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, ClipSamples, std::less<>> ready_;
    std::map<std::string, AudioClip, std::less<>> queued_;
    std::deque<std::string> order_;
    bool stopping_ = false;
    // Set on destruction: the clip being made is abandoned rather than finished.
    std::atomic<bool> abandon_{false};
    std::thread worker_;
};

}  // namespace bl::app
