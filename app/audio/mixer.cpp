/*
 * Turns the latest submitted frame into samples. Submit only swaps in a new frame; render, on the
 * audio thread, matches its voices by key to those in playing_, which carry position and gain from
 * buffer to buffer. Each voice is added to a mono scratch buffer, which is then clamped and copied
 * to every channel. One mutex covers both calls, so a frame never changes during a buffer.
 */
#include "app/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace bl::app {

namespace {

// Full gain swings take this long, so changes never click.
constexpr float kRampSeconds = 0.005f;
// A voice further than this from the engine's clock is moved back to it.
constexpr double kResyncSeconds = 0.25;

double wrap(double position, double length) {
    if (length <= 0) return 0;
    position = std::fmod(position, length);
    return position < 0 ? position + length : position;
}

}  // namespace

void Mixer::submit(MixerFrame frame) {
    std::lock_guard lock(mutex_);
    frame_ = std::move(frame);
}

void Mixer::render(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    scratch_.assign(static_cast<std::size_t>(frames), 0.0f);
    float master = frame_.paused ? 0.0f : std::clamp(frame_.masterVolume, 0.0f, 1.0f);
    for (auto& [key, p] : playing_)
        p.seen = false;
    for (const MixerVoice& v : frame_.voices) {
        // Only a new key starts at the engine's time. A finished voice keeps its entry while the
        // engine still reports it, so it does not play again.
        auto [it, added] = playing_.try_emplace(v.key, Playing{v, v.time, 0, false, true});
        Playing& p = it->second;
        p.seen = true;
        if (added) {
            // A fresh voice starts at its own level; a clip begins from silence anyway.
            p.gain = v.running && !frame_.paused ? master * v.volume : 0.0f;
        } else if (v.samples && !p.finished) {
            double length = static_cast<double>(v.samples->size()) / sampleRate_;
            double drift = std::fabs(p.position - v.time);
            // Distance around the loop: in a 10 s clip, position 9.9 against time 0.1 is 0.2 s
            // apart, not 9.8, so the seam causes no jump.
            if (v.loop) drift = std::min(drift, length - drift);
            if (drift > kResyncSeconds) p.position = v.time;
        }
        p.voice = v;
    }
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        // Voices the engine stopped fade out, then go.
        if (!p.seen && p.gain <= 0) {
            it = playing_.erase(it);
            continue;
        }
        mixVoice(p, master, !p.seen, scratch_.data(), frames);
        ++it;
    }
    for (int i = 0; i < frames; ++i) {
        // Voices simply add up, so 0.8 and 0.7 would make 1.5; the clamp holds that at 1.
        float v = std::clamp(scratch_[static_cast<std::size_t>(i)], -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = v;
    }
}

void Mixer::mixVoice(Playing& p, float master, bool fading, float* mono, int frames) {
    const MixerVoice& voice = p.voice;
    bool running = voice.running && !frame_.paused && !p.finished;
    float target = running && !fading ? master * std::clamp(voice.volume, 0.0f, 1.0f) : 0.0f;
    // At 48000 Hz this is 1/240 a sample, so a full swing takes 240 samples.
    float step = 1.0f / (kRampSeconds * static_cast<float>(sampleRate_));
    const std::vector<float>* s = voice.samples.get();
    std::size_t n = s ? s->size() : 0;
    // Clip seconds per output sample. A paused voice gets 0 and holds its position while its gain
    // falls; a negative pitch also counts as 0.
    double advance = running ? std::max(0.0f, voice.pitch) / sampleRate_ : 0.0;
    double length = static_cast<double>(n) / sampleRate_;
    for (int i = 0; i < frames; ++i) {
        if (p.gain < target) p.gain = std::min(target, p.gain + step);
        if (p.gain > target) p.gain = std::max(target, p.gain - step);
        if (n > 0 && p.gain > 0 && !p.finished) {
            double at = p.position * sampleRate_;
            auto i0 = static_cast<std::size_t>(at);
            float frac = static_cast<float>(at - static_cast<double>(i0));
            if (i0 < n) {
                // Position 100.25 mixes three quarters of sample 100 with a quarter of 101. After
                // the last sample a loop blends into its first, other clips into the last again.
                std::size_t i1 = i0 + 1 < n ? i0 + 1 : (voice.loop ? 0 : i0);
                mono[i] += p.gain * ((*s)[i0] + ((*s)[i1] - (*s)[i0]) * frac);
            }
        }
        if (advance <= 0) continue;
        p.position += advance;
        // A clip still being made keeps its clock; it is put right when its samples come.
        if (n == 0 || p.position < length) continue;
        if (voice.loop) {
            p.position = wrap(p.position, length);
        } else {
            p.finished = true;
            target = 0;
        }
    }
}

}  // namespace bl::app
