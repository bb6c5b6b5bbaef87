#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"

namespace content {

// The game's sounds by name. The game ships no sound files: the platform's mixer synthesises
// each clip from its name.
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
    // A clip by name; an unknown name gives a short silent clip and a log line.
    static bl::AudioClipRef byName(std::string_view name);
};

}  // namespace content
