/*
 * Fills and shows the result displays of a speed camera, and closes the result panel again. The
 * two show methods only write texts and switch objects on; they leave the time scale alone. The OK
 * button's path goes through CaptureOKAD, which ends in CaptureOK.
 */
#include "game/objectives/speed_capture_panel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/services/analytics.h"
#include "game/state/show.h"

namespace game {

std::string SpeedCapturePanel::required(int reqSpeed) {
    return "/" + std::to_string(reqSpeed) + "KMH";
}

void SpeedCapturePanel::start() {
    if (!handler) handler = AdsManager::Instance;
}

void SpeedCapturePanel::CaptureSpeedShow(int Value, int ReqSpeed) {
    show(CaptureSpeedPanel, true);
    if (CapturedSpeed) CapturedSpeed->text = std::to_string(Value);
    if (RequireSpeed) RequireSpeed->text = required(ReqSpeed);
}

void SpeedCapturePanel::CaptureSlowSpeedShow(int Value, int ReqSpeed) {
    show(SlowSpeedBar, true);
    if (CapSlowSpeed) CapSlowSpeed->text = std::to_string(Value);
    if (Req) Req->text = required(ReqSpeed);
}

void SpeedCapturePanel::CaptureOKAD() {
    // Normal speed returns here, not in CaptureOK, so closing the panel by CaptureOK alone leaves
    // the time scale as it was.
    engine().time().setTimeScale(1);
    if (handler) handler->ShowAdmobInterstitial2WithLoading();
    CaptureOK();
    Analytics::Log(AnalyticsEvents::GP_Speed_Capture_Camera);
}

void SpeedCapturePanel::CaptureOK() {
    show(CaptureSpeedPanel, false);
}

void SpeedCapturePanel::ShowReward(int coins) {
    if (CoinAnimation) {
        CoinAnimation->text = "+" + std::to_string(coins);
        // Switching it off first makes the object enable afresh, even when the previous reward is
        // still showing.
        CoinAnimation->gameObject().setActive(false);
        CoinAnimation->gameObject().setActive(true);
    }
    if (CashEffect) CashEffect->play();
}

}  // namespace game
