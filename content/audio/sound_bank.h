#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

// The game's sounds by name. The game ships no sound files: ClipSynth makes each clip's
// samples from its name, and the platform's mixer plays them.
class SoundBank {
  public:
    static bl::AudioClipRef click();
    static bl::AudioClipRef ringTone();
    static bl::AudioClipRef siren();
    static bl::AudioClipRef engineHum();
    static bl::AudioClipRef menuMusic();
    static bl::AudioClipRef garageMusic();
    static bl::AudioClipRef gameplayMusic();
    static bl::AudioClipRef explosion();
    static bl::AudioClipRef gunfire();
    static bl::AudioClipRef dogBark();
    static bl::AudioClipRef catMeow();
    static bl::AudioClipRef coin();   // a reward paid
    static bl::AudioClipRef crash();  // a vehicle hits something
    static bl::AudioClipRef horn();
    static bl::AudioClipRef missile();  // a missile launched
    // Every clip name of the bank.
    static std::vector<std::string> names();
    // A clip by name; an unknown name gives a short silent clip and a log line.
    static bl::AudioClipRef byName(std::string_view name);
};

}  // namespace content
