#pragma once

#include <atomic>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

// Makes the samples of the sound bank's clips: every sound of the game is synthesised from its
// name, so the game ships no sound files. Samples are mono, -1..1, `clip.length` seconds long.
// Loops (music, siren, engine hum, ring tone) end where they begin, so they repeat without a
// click. The engine hum is recorded at idle revolutions; playing it at a higher pitch revs it.
class ClipSynth {
  public:
    // The clip's samples at `sampleRate` (usually 48000). An unknown name gives silence.
    // Once `cancel` turns true the making stops between notes and the samples are unfinished,
    // so a game that quits does not wait for a music loop it will never play.
    static std::vector<float> render(const bl::AudioClip& clip, int sampleRate,
                                     const std::atomic<bool>* cancel = nullptr);
    // Whether the bank knows how to make a clip of this name.
    static bool knows(const bl::AudioClip& clip);
};

}  // namespace content
