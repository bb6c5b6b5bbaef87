#pragma once

#include <cstdint>
#include <vector>

namespace bl {

class AudioSource;

// The listener side of sound: the master volume, the global pause, and the sources that are
// playing, for the platform's mixer to render.
class Audio {
  public:
    // 0..1; values outside are clamped.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);
    // Holds every source where it is.
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // Sources that are playing or hold one-shots.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // Runs the playback clocks on by `seconds` of real time.
    void advance(float seconds);

    std::uint64_t nextId() { return ++lastId_; }

  private:
    friend class AudioSource;
    void track(AudioSource& source);
    void untrack(AudioSource& source);

    float masterVolume_ = 1;
    bool paused_ = false;
    std::vector<AudioSource*> sources_;
    std::uint64_t lastId_ = 0;
};

}  // namespace bl
