/*
 * Answers a player's crash into an object with cracked glass, a sound, an emoji and a street crash
 * event. onCollisionEnter filters the hits and passes them to knocked, which other code may also
 * call directly. isSoundPlaying gates the whole reaction until the SoundEnded timer clears it.
 */
#include "game/gameplay/emoji_true.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/store/key_value_store.h"
#include "game/gameplay/game_controller.h"
#include "game/state/gameplay_events.h"
#include "game/state/keys.h"

namespace game {

namespace {

// The collider hit may be an untagged part of the vehicle, so the owner of its rigid body is
// checked as well.
bool isPlayer(const bl::Collision& c) {
    if (c.gameObject && c.gameObject->compareTag("Player")) return true;
    return c.rigidbody && c.rigidbody->gameObject().compareTag("Player");
}

}  // namespace

int EmojiTrue::drawAgainst(const char* key, int count) {
    bl::KeyValueStore& store = engine().store();
    const int last = store.getInt(key);
    int pick = 0;
    // Redraws until the pick differs from the saved one. With a count of 1 a repeat is the only
    // choice, and the second condition keeps the loop from running forever. Objects share the
    // keys, so the rule also holds from one object to the next.
    do {
        pick = engine().random().range(0, count);
    } while (pick == last && count > 1);
    store.setInt(key, pick);
    return pick;
}

void EmojiTrue::onCollisionEnter(const bl::Collision& collision) {
    if (reactsToCollisions && isPlayer(collision) &&
        collision.relativeVelocity.magnitude() >= crashSpeed)
        knocked();
}

void EmojiTrue::knocked() {
    if (isSoundPlaying) return;
    GameController* game = GameController::instance.get();
    if (game && game->GlassBroken) {
        game->GlassBroken->setActive(true);
        bl::Ref<bl::GameObject> glass = game->GlassBroken;
        // The controller times the one overlay, so the last knock of several keeps it up its
        // full two seconds.
        game->cancelInvoke("HideGlass");
        // The timer runs on the controller and captures the glass, not this object, so any
        // object's knock can cancel and restart it.
        game->invoke("HideGlass", kGlassSeconds, [glass] {
            if (glass) glass->setActive(false);
        });
    }
    RandomNumber = drawAgainst(Keys::RandomNum, 6);
    EmojiRoutine();

    float length = 0;
    if (game && RandomNumber < static_cast<int>(game->TrafficCollisionSound.size())) {
        const bl::AudioClipRef& clip =
            game->TrafficCollisionSound[static_cast<std::size_t>(RandomNumber)];
        if (clip) {
            length = clip->length;
            if (auto* source = getComponent<bl::AudioSource>()) source->playOneShot(clip);
        }
    }
    isSoundPlaying = true;
    // With no clip the length is 0, so the gate is released without a sound to wait for.
    invoke("SoundEnded", length, [this] { isSoundPlaying = false; });
    // Raised after the gate is set, so a listener that calls knocked on this object again returns
    // at once.
    GameplayEvents::of(engine()).streetCrash.invoke({&gameObject(), transform().position()});
}

void EmojiTrue::EmojiRoutine() {
    RandomEmoji = drawAgainst(Keys::RandomEm, 3);
    // The list may hold fewer than three pictures; a draw beyond its end shows none but stays
    // saved as the last pick.
    if (RandomEmoji >= static_cast<int>(Emoji.size())) return;
    bl::Ref<bl::GameObject> shown = Emoji[static_cast<std::size_t>(RandomEmoji)];
    if (!shown) return;
    if (bl::GameObject* holder = faceHolder.get()) {
        // Shared: the face another object still shows goes with the holder.
        for (const bl::Ref<bl::GameObject>& face : Emoji) {
            if (face) face->setActive(false);
        }
        holder->transform().setPosition(transform().position() + bl::Vector3{0, faceHeight, 0});
    }
    shown->setActive(true);
    invoke("HideEmoji", kEmojiSeconds, [shown] {
        if (shown) shown->setActive(false);
    });
}

}  // namespace game
