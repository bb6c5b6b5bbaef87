/*
 * Keeps the playback state of one main clip and a list of one-shots. Starting either registers the
 * source with Audio, whose advance() then drives the clocks here until neither is left and the
 * source unregisters.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace bl {

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    playId_ = engine().audio().nextId();
    engine().audio().track(*this);
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    // Remaining one-shots keep the source tracked, because advance() still has to run them out.
    if (oneShots_.empty()) engine().audio().untrack(*this);
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::playOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    oneShots_.push_back({std::move(oneShot), 0, volumeScale, engine().audio().nextId()});
    engine().audio().track(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    engine().audio().untrack(*this);
}

void AudioSource::advance(float seconds) {
    if (playing_ && !paused_ && clip) {
        time_ += seconds * pitch;
        if (time_ >= clip->length) {
            // A clip of length 0 ends even when looping, as subtracting 0 below would never
            // finish.
            if (loop && clip->length > 0) {
                // Subtracting keeps the overshoot: with length 2, a time of 4.5 wraps to 0.5.
                while (time_ >= clip->length)
                    time_ -= clip->length;
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (Voice& v : oneShots_)
        v.time += seconds;
    std::erase_if(oneShots_, [](const Voice& v) { return !v.clip || v.time >= v.clip->length; });
    // A paused clip still has playing_ set, so it stays tracked and can resume.
    if (!playing_ && oneShots_.empty()) engine().audio().untrack(*this);
}

}  // namespace bl
