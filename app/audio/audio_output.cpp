/*
 * Connects the engine's sources to SDL's audio device. The constructor opens the device paused,
 * queues the whole sound bank in the clip cache, then starts playback. After that, update hands
 * the mixer a snapshot of the sources, while SDL's audio thread calls pull for samples; the two
 * sides meet only in the mixer, under its lock. A zero device_ marks silent play, and the later
 * calls then do nothing.
 */
#include "app/audio/audio_output.h"

#include <SDL.h>

#include "content/audio/sound_bank.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"

namespace bl::app {

namespace {

void pull(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(user);
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    mixer->render(reinterpret_cast<float*>(stream), frames, 2);
}

}  // namespace

AudioOutput::AudioOutput() : clips_(kSampleRate, true), mixer_(kSampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("no sound: the audio system did not start (", SDL_GetError(),
                   "); the game plays silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms a buffer
    want.callback = pull;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // The final 0 allows no change of format, so SDL converts if the hardware differs and pull can
    // rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        logWarning("no sound: no audio device could be opened (", SDL_GetError(),
                   "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    logInfo("sound: ", SDL_GetCurrentAudioDriver(), " at ", have.freq, " Hz");
    // Make the whole bank now, in the background, so no sound starts late.
    for (const std::string& name : content::SoundBank::names())
        clips_.get(*content::SoundBank::byName(name));
    // SDL opens devices paused; without this call pull would never run.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    // Closing comes first: it ends the callbacks, which use mixer_, before the members are
    // destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::update(const Audio& audio) {
    if (device_ == 0) return;
    mixer_.submit(capture(audio, clips_));
}

void AudioOutput::setSuspended(bool suspended) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

MixerFrame AudioOutput::capture(const Audio& audio, ClipCache& clips) {
    MixerFrame frame;
    frame.masterVolume = audio.masterVolume();
    frame.paused = audio.paused();
    for (const AudioSource* source : audio.sources()) {
        float volume = source->mute ? 0.0f : source->volume;
        // A paused source still yields a voice, so the mixer keeps its place instead of dropping
        // it.
        if (source->clip && (source->isPlaying() || source->isPaused())) {
            frame.voices.push_back({source->playId(), clips.get(*source->clip), source->time(),
                                    volume, source->pitch, source->loop, !source->isPaused()});
        }
        for (const AudioSource::Voice& shot : source->oneShots()) {
            if (!shot.clip) continue;
            frame.voices.push_back(
                {shot.id, clips.get(*shot.clip), shot.time, volume * shot.volume, 1, false, true});
        }
    }
    return frame;
}

}  // namespace bl::app
