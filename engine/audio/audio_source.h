#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace bl {

// Plays a clip (looping or not) and one-shot sounds. Its playback clock runs in real time,
// scaled by pitch, so sounds go on at time scale 0; the global audio pause holds it. Disabling
// the source or its object stops it.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;  // starts playing whenever it is enabled
    bool mute = false;

    void play();
    void stop();
    void pause();
    void unPause();
    // Plays `clip` once over whatever plays, at volume × `volumeScale`.
    void playOneShot(AudioClipRef clip, float volumeScale = 1);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float time() const { return time_; }

    struct Voice {
        AudioClipRef clip;
        float time;
        float volume;
        std::uint64_t id;
    };
    const std::vector<Voice>& oneShots() const { return oneShots_; }
    // Identifies a start of the main clip, so a mixer can tell a restart from a continuation.
    std::uint64_t playId() const { return playId_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Audio;
    void advance(float seconds);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::uint64_t playId_ = 0;
    std::vector<Voice> oneShots_;
};

}  // namespace bl
