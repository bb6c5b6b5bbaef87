/*
 * Looks the sound manager up afresh on each click, so callers hold no reference.
 */
#include "game/frontend/front_end_sound.h"

#include "game/state/sound_manager.h"

namespace game {

void FrontEndSound::Click() {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->onButtonClickSound(sound->buttonMainSound);
    }
}

}  // namespace game
