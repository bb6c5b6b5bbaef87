/*
 * Measures the player's car as it enters the trigger and either shows the too-slow bar or starts a
 * capture. A capture sets Onetime_, slows the game and leaves two timers running: GiveReward pays
 * and shows the coins, and AllowAgain later reopens the camera.
 */
#include "game/objectives/check_speed.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "game/objectives/speed_capture_panel.h"
#include "game/state/save_data.h"
#include "packages/carphysics/car_controller.h"

namespace game {

int CheckSpeed::rounded(float kmh) {
    // The default rounding mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(kmh));
}

void CheckSpeed::onTriggerEnter(bl::Collider& other) {
    // The car's body, not its sensing volumes; one capture at a time.
    if (Onetime_ || other.isTrigger()) return;
    bl::GameObject& hit = other.gameObject();
    if (hit.tag() != "Player") return;
    auto* car = hit.getComponentInParent<bl::carphysics::CarController>();
    if (!car) return;
    measure(car->speed());
}

void CheckSpeed::measure(float kmh) {
    // Repeated from the trigger handler because measure can also be called directly.
    if (Onetime_) return;
    const float speed = std::fabs(kmh);
    const int shown = rounded(speed);
    // The unrounded speed decides; only the panels get the rounded one.
    if (speed < static_cast<float>(ReqSpeed)) {
        if (capture) capture->CaptureSlowSpeedShow(shown, ReqSpeed);
        return;
    }
    if (capture && capture->ScreenShotFlash) capture->ScreenShotFlash->setActive(true);
    invoke("AllowAgain", kAllowAgainDelay, &CheckSpeed::AllowAgain);
    invoke("GiveReward", kRewardDelay, &CheckSpeed::GiveReward);
    if (capture) capture->CaptureSpeedShow(shown, ReqSpeed);
    engine().time().setTimeScale(SpeedCapturePanel::kCaptureTimeScale);
    // Set on the capture path only, so a slow pass leaves the camera ready at once.
    Onetime_ = true;
}

void CheckSpeed::GiveReward() {
    // Without save data no coins are added, yet the panel still shows the reward.
    if (SaveData* save = SaveData::instance) save->setCoins(save->Coins() + Reward);
    if (capture) capture->ShowReward(Reward);
}

void CheckSpeed::AllowAgain() {
    Onetime_ = false;
}

}  // namespace game
