/*
 * Chooses the background sound by switching whole objects on and off: of the menu, garage and
 * gameplay sounds, one goes on and the other two go off. Clicks take a separate path through one
 * audio source. awake settles which instance is kept, then start puts the menu sound on.
 */
#include "game/state/sound_manager.h"

#include "engine/core/world.h"

namespace game {

bl::Ref<SoundManager> SoundManager::instance;

void SoundManager::show(const bl::Ref<bl::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void SoundManager::playMainMenuSound() {
    show(mainMenuSound, true);
    show(gamePlaySound, false);
    show(GarageSound, false);
}

void SoundManager::playGarageSound() {
    show(GarageSound, true);
    show(mainMenuSound, false);
    show(gamePlaySound, false);
}

void SoundManager::playGamePlaySound() {
    show(gamePlaySound, true);
    show(mainMenuSound, false);
    show(GarageSound, false);
}

void SoundManager::onButtonClickSound(const bl::AudioClipRef& Sound) {
    if (soundSource) soundSource->playOneShot(Sound);
}

void SoundManager::callOn() {
    // The ring tone is outside the three background sounds, so it neither stops them nor is
    // stopped when they change.
    show(callertune, true);
}

void SoundManager::callOff() {
    show(callertune, false);
}

void SoundManager::awake() {
    // A destroyed instance also reads as empty here, so a later one can take its place.
    if (!instance) {
        instance = this;
    } else if (instance != this) {
        gameObject().world().destroy(gameObject());
    }
    gameObject().world().dontDestroyOnLoad(gameObject());
}

void SoundManager::start() {
    playMainMenuSound();
}

}  // namespace game
