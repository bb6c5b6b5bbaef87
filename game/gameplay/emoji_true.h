#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A street object's reaction to the player's vehicle running into it: the screen cracks, a
// crash sound plays and one of three emoji pops up above the object for two seconds. While
// the sound plays, further knocks do nothing. Neither the sound nor the emoji repeats the
// previous one (the last picks are saved).
class EmojiTrue : public bl::Component {
  public:
    static constexpr float kEmojiSeconds = 2;
    // The glass overlay goes with the emoji (it would otherwise stay for good).
    static constexpr float kGlassSeconds = 2;

    std::vector<bl::Ref<bl::GameObject>> Emoji;  // three pictures above the object, hidden
    int RandomNumber = 0;                        // the crash sound drawn last, 0..5
    int RandomEmoji = 0;                         // the emoji drawn last, 0..2
    bool isSoundPlaying = false;
    // Metres per second of impact below which a knock sets nothing off (a nudge); 0, every one.
    float crashSpeed = 0;
    // False when another script on the object says when it was knocked (a street prop, which
    // reacts once until it is put back).
    bool reactsToCollisions = true;
    // What carries the pictures, when several objects share one set: brought `faceHeight`
    // metres over this object while one shows. Absent: the pictures stay where they are.
    bl::Ref<bl::GameObject> faceHolder;
    float faceHeight = 0;

    void onCollisionEnter(const bl::Collision& collision) override;
    // The player's vehicle ran into it (a collision, or a passer-by knocked aside).
    void knocked();

  private:
    // A draw from 0 to `count` - 1 that differs from the one saved under `key`, saved there.
    int drawAgainst(const char* key, int count);
    void EmojiRoutine();
};

}  // namespace game
