/*
 * Builds the sound manager's object, with one AudioSource on the root for short sounds and a child
 * object for each looping track. The manager holds pointers to the children, so a track can be
 * switched by activating or deactivating its object.
 */
#include "content/scenes/sound_manager_object.h"

#include "content/audio/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/state/sound_manager.h"

namespace content {

using game::SoundManager;

namespace {

bl::GameObject& loop(bl::World& world, bl::GameObject& parent, const char* name,
                     bl::AudioClipRef clip, float volume, bool active) {
    bl::GameObject& o = world.createObject(name, &parent.transform());
    auto& source = o.addComponent<bl::AudioSource>();
    source.clip = std::move(clip);
    source.loop = true;
    source.playOnAwake = true;
    source.volume = volume;
    // Done last, once the clip, loop and volume are set. Every caller passes false, so no track is
    // left active by the build.
    o.setActive(active);
    return o;
}

}  // namespace

bl::GameObject& buildSoundManager(bl::World& world) {
    bl::GameObject& root = world.createObject("SoundManager");
    auto& manager = root.addComponent<SoundManager>();
    // On the root, apart from the tracks, so switching a music object off does not affect this
    // source.
    auto& click = root.addComponent<bl::AudioSource>();
    manager.soundSource = &click;
    manager.buttonMainSound = SoundBank::click();
    manager.Dog = SoundBank::dogBark();
    manager.Cat = SoundBank::catMeow();
    manager.mainMenuSound =
        &loop(world, root, "MainMenuMusic", SoundBank::menuMusic(), 0.6f, false);
    manager.GarageSound = &loop(world, root, "GarageMusic", SoundBank::garageMusic(), 0.6f, false);
    manager.gamePlaySound =
        &loop(world, root, "GameplayMusic", SoundBank::gameplayMusic(), 0.45f, false);
    manager.callertune = &loop(world, root, "CallerTune", SoundBank::ringTone(), 0.9f, false);
    return root;
}

}  // namespace content
