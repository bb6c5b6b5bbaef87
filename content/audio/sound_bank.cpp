#include "content/audio/sound_bank.h"

#include <array>
#include <string>

#include "engine/log/log.h"

namespace content {

namespace {

struct Entry {
    const char* name;
    float length;  // seconds
};

// Lengths of one cycle; music and loops repeat.
constexpr std::array<Entry, 11> kClips = {{
    {"click", 0.12f},
    {"ring", 2.0f},
    {"siren", 1.6f},
    {"engine", 1.0f},
    {"music_menu", 16.0f},
    {"music_garage", 16.0f},
    {"music_gameplay", 19.2f},
    {"explosion", 1.6f},
    {"gunfire", 0.09f},
    {"dog_bark", 0.35f},
    {"cat_meow", 0.6f},
}};

bl::AudioClipRef cached(std::size_t index) {
    static std::array<bl::AudioClipRef, kClips.size()> clips;
    if (!clips[index]) clips[index] = bl::makeClip(kClips[index].name, kClips[index].length);
    return clips[index];
}

}  // namespace

bl::AudioClipRef SoundBank::byName(std::string_view name) {
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        if (name == kClips[i].name) return cached(i);
    }
    bl::logWarning("no sound named '", name, "'; it plays as silence");
    return bl::makeClip(std::string(name), 0.1f);
}

bl::AudioClipRef SoundBank::click() { return cached(0); }
bl::AudioClipRef SoundBank::ringTone() { return cached(1); }
bl::AudioClipRef SoundBank::siren() { return cached(2); }
bl::AudioClipRef SoundBank::engineHum() { return cached(3); }
bl::AudioClipRef SoundBank::menuMusic() { return cached(4); }
bl::AudioClipRef SoundBank::garageMusic() { return cached(5); }
bl::AudioClipRef SoundBank::gameplayMusic() { return cached(6); }
bl::AudioClipRef SoundBank::explosion() { return cached(7); }
bl::AudioClipRef SoundBank::gunfire() { return cached(8); }
bl::AudioClipRef SoundBank::dogBark() { return cached(9); }
bl::AudioClipRef SoundBank::catMeow() { return cached(10); }

}  // namespace content
