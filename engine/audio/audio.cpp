#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"

namespace bl {

void Audio::setMasterVolume(float volume) {
    masterVolume_ = mathf::clamp01(volume);
}

void Audio::track(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void Audio::untrack(AudioSource& source) {
    std::erase(sources_, &source);
}

void Audio::advance(float seconds) {
    if (paused_) return;
    // A source that finishes removes itself; walking backwards keeps the rest in place.
    for (std::size_t i = sources_.size(); i-- > 0;) {
        if (i < sources_.size()) sources_[i]->advance(seconds);
    }
}

}  // namespace bl
