#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "app/audio/clip_cache.h"

namespace bl::app {

// One sound the engine wants heard: the main clip of a source or one of its one-shots.
struct MixerVoice {
    std::uint64_t key = 0;  // a play of a clip: a source's play id, or a one-shot's id
    ClipSamples samples;    // null while the clip is being made (it stays silent meanwhile)
    float time = 0;         // seconds into the clip by the engine's playback clock
    float volume = 1;       // 0..1, muted sources 0
    float pitch = 1;        // playback speed; 2 is an octave up
    bool loop = false;
    bool running = true;  // false while the source is paused: the voice holds its place
};

// What the engine plays this frame.
struct MixerFrame {
    float masterVolume = 1;
    bool paused = false;  // the global audio pause
    std::vector<MixerVoice> voices;
};

// Mixes the voices of the latest frame into the sound card's buffers. The game thread hands
// a frame each frame; the audio thread renders between them, carrying every voice's position
// on by itself, so sound never waits for a frame. Volume changes, starts of paused voices and
// voices that end are ramped over a few milliseconds, so nothing clicks.
class Mixer {
  public:
    explicit Mixer(int sampleRate) : sampleRate_(sampleRate) {}

    int sampleRate() const { return sampleRate_; }
    // Game thread.
    void submit(MixerFrame frame);
    // Audio thread: `frames` interleaved frames of `channels` floats, -1..1, overwritten.
    void render(float* out, int frames, int channels);

  private:
    struct Playing {
        MixerVoice voice;  // as last heard of; a stopped voice fades out with it
        double position;   // seconds into the clip
        float gain;        // the gain reached, ramping toward the voice's
        bool finished;
        bool seen;
    };
    // `fading` ramps the voice to silence whatever it asks for.
    void mixVoice(Playing& p, float master, bool fading, float* mono, int frames);

    int sampleRate_;
    std::mutex mutex_;
    MixerFrame frame_;
    std::map<std::uint64_t, Playing> playing_;
    std::vector<float> scratch_;
};

}  // namespace bl::app
