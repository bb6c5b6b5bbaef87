#pragma once

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/objectives/disable_after_time.h"

namespace game {

class AdsManager;

// What a speed camera shows: the result panel with the measured and the required speed (the
// game runs at a tenth of its speed behind it until OK), or the too-slow bar for a pass under
// the required speed; the camera's flash, and the reward counting in.
class SpeedCapturePanel : public bl::Component {
  public:
    static constexpr float kCaptureTimeScale = 0.1f;

    bl::Ref<bl::GameObject> CaptureSpeedPanel;
    bl::Ref<bl::Text> CapturedSpeed;
    bl::Ref<bl::Text> RequireSpeed;
    bl::Ref<bl::GameObject> SlowSpeedBar;
    bl::Ref<bl::Text> CapSlowSpeed;
    bl::Ref<bl::Text> Req;
    bl::Ref<bl::GameObject> ScreenShotFlash;
    bl::Ref<bl::Text> CoinAnimation;  // "+100", shown as the reward comes in
    bl::Ref<bl::ParticleSystem> CashEffect;
    bl::Ref<AdsManager> handler;  // found at start when not given

    // "/120KMH" for 120.
    static std::string required(int reqSpeed);

    void start() override;
    void CaptureSpeedShow(int Value, int ReqSpeed);
    void CaptureSlowSpeedShow(int Value, int ReqSpeed);
    // The panel's OK: time scale 1, an interstitial, the panel away.
    void CaptureOKAD();
    void CaptureOK();
    // The reward of `coins` counting in on the HUD.
    void ShowReward(int coins);
};

// Deactivates its object 1.5 s after each time it is enabled.
class AutoOff : public DisableAfterTime {
  public:
    static constexpr float kSeconds = 1.5f;
    AutoOff() { time = kSeconds; }
};

}  // namespace game
