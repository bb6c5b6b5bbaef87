#pragma once

#include <cstdint>

#include "app/audio/clip_cache.h"
#include "app/audio/mixer.h"

namespace bl {
class Audio;
}

namespace bl::app {

// The game's sound out of the sound card: the engine's playing sources go to the mixer after
// every frame, and SDL's audio thread pulls the mix. Without a sound card (a server, CI) the
// game plays silently and says so once in the log.
class AudioOutput {
  public:
    static constexpr int kSampleRate = 48000;

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool isOpen() const { return device_ != 0; }
    // After each frame: what the engine plays now.
    void update(const Audio& audio);
    // Silences the sound card while the game is in the background.
    void setSuspended(bool suspended);

    // The mixer's view of the engine's sources; clips not yet made are asked for.
    static MixerFrame capture(const Audio& audio, ClipCache& clips);

  private:
    ClipCache clips_;
    Mixer mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace bl::app
