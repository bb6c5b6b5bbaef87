#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

// The one music and click player of the whole run. The first instance survives every scene
// change; a copy brought by a later scene destroys itself when it wakes.
class SoundManager : public bl::Component {
  public:
    static bl::Ref<SoundManager> instance;

    bl::AudioClipRef buttonMainSound;
    bl::AudioClipRef Dog;
    bl::AudioClipRef Cat;
    bl::Ref<bl::AudioSource> soundSource;
    bl::Ref<bl::GameObject> mainMenuSound;
    bl::Ref<bl::GameObject> GarageSound;
    bl::Ref<bl::GameObject> gamePlaySound;
    bl::Ref<bl::GameObject> callertune;

    void playMainMenuSound();
    void playGarageSound();
    void playGamePlaySound();
    // Plays `Sound` once over whatever plays.
    void onButtonClickSound(const bl::AudioClipRef& Sound);
    // The phone ring tone, on until callOff.
    void callOn();
    void callOff();

    void awake() override;
    void start() override;

  private:
    static void show(const bl::Ref<bl::GameObject>& object, bool active);
};

}  // namespace game
