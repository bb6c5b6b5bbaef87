/*
 * Passes a peg's hit on to the fortune wheel, or drops it when there is none.
 */
#include "game/rewards/dot_for_sound.h"

#include "game/rewards/fortune_wheel.h"

namespace game {

void DotForSound::start() {
    if (!pointSprite) pointSprite = &gameObject();
}

void DotForSound::Hit() {
    if (bl::Ref<FortuneWheel> wheel = FortuneWheel::Instance()) wheel->PlayHitClip();
}

}  // namespace game
