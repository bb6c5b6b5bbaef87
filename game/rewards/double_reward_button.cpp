/*
 * Drains a ring and then switches its button off, which makes onDisable grant the plain reward for
 * each kind set on the button.
 */
#include "game/rewards/double_reward_button.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"

namespace game {

void DoubleRewardButton::onEnable() {
    if (Fill) Fill->setFillAmount(1);
    OneTime = true;
}

void DoubleRewardButton::update() {
    if (!OneTime || !Fill) return;
    Fill->setFillAmount(Fill->fillAmount() - engine().time().deltaTime() * kEmptyPerSecond);
    if (Fill->fillAmount() <= 0) {
        OneTime = false;
        gameObject().setActive(false);
    }
}

void DoubleRewardButton::onDisable() {
    // The panel is held as a plain component, so the cast finds its reward side. An absent or
    // unrelated component gives null and nothing is granted.
    auto* hud = dynamic_cast<PickupRewards*>(rewards.get());
    if (!hud) return;
    if (fuel) {
        // A fuel button whose video reward was taken looks no further.
        if (hud->FuelByVideo()) return;
        hud->SingleFuel();
    }
    if (coin && !hud->CashByVideo()) hud->SingleCash();
    if (Nos && !hud->NitroByVideo()) hud->SingleNitro();
}

}  // namespace game
