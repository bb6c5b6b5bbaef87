/*
 * Hands out audio clips from a fixed table of names and lengths. The named accessors and byName()
 * both go through cached(), which makes a clip on first request and returns the same one
 * afterwards. The accessors pass a bare row number, so the order of the table is part of the code.
 */
#include "content/audio/sound_bank.h"

#include <array>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace content {

namespace {

struct Entry {
    const char* name;
    float length;  // seconds
};

// Lengths of one cycle; music and loops repeat.
constexpr std::array<Entry, 15> kClips = {{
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
    {"coin", 0.5f},
    {"crash", 1.1f},
    {"horn", 0.7f},
    {"missile", 1.2f},
}};

bl::AudioClipRef cached(std::size_t index) {
    static std::array<bl::AudioClipRef, kClips.size()> clips;
    // Filled on first use, so a sound nobody asks for never gets a clip. The static array keeps
    // its reference until the program ends.
    if (!clips[index]) clips[index] = bl::makeClip(kClips[index].name, kClips[index].length);
    return clips[index];
}

}  // namespace

bl::AudioClipRef SoundBank::byName(std::string_view name) {
    for (std::size_t i = 0; i < kClips.size(); ++i) {
        if (name == kClips[i].name) return cached(i);
    }
    bl::logWarning("no sound named '", name, "'; it plays as silence");
    // Not cached: two requests for the same unknown name log twice and make two clips.
    return bl::makeClip(std::string(name), 0.1f);
}

// The numbers here and below are rows of kClips. A new sound goes at the end; inserted earlier, it
// would shift the accessors of the rows behind it to the wrong clip.
bl::AudioClipRef SoundBank::click() {
    return cached(0);
}
bl::AudioClipRef SoundBank::ringTone() {
    return cached(1);
}
bl::AudioClipRef SoundBank::siren() {
    return cached(2);
}
bl::AudioClipRef SoundBank::engineHum() {
    return cached(3);
}
bl::AudioClipRef SoundBank::menuMusic() {
    return cached(4);
}
bl::AudioClipRef SoundBank::garageMusic() {
    return cached(5);
}
bl::AudioClipRef SoundBank::gameplayMusic() {
    return cached(6);
}
bl::AudioClipRef SoundBank::explosion() {
    return cached(7);
}
bl::AudioClipRef SoundBank::gunfire() {
    return cached(8);
}
bl::AudioClipRef SoundBank::dogBark() {
    return cached(9);
}
bl::AudioClipRef SoundBank::catMeow() {
    return cached(10);
}
bl::AudioClipRef SoundBank::coin() {
    return cached(11);
}
bl::AudioClipRef SoundBank::crash() {
    return cached(12);
}
bl::AudioClipRef SoundBank::horn() {
    return cached(13);
}
bl::AudioClipRef SoundBank::missile() {
    return cached(14);
}

std::vector<std::string> SoundBank::names() {
    std::vector<std::string> out;
    for (const Entry& e : kClips)
        out.emplace_back(e.name);
    return out;
}

}  // namespace content
