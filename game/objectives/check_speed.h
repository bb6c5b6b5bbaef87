#pragma once

#include "engine/core/component.h"

namespace game {

class SpeedCapturePanel;

// A speed camera over the road. The player's car passing at `ReqSpeed` km/h or more is
// captured: the flash, the result panel (the game at a tenth of its speed behind it), and
// `Reward` coins a second later; the camera ignores passes for the next 3 s. A slower pass
// only shows the too-slow bar. The test is on the speed itself; the panels show it rounded to
// the nearest whole km/h, halves to the even one (149.5 is too slow for 150 and reads 150).
class CheckSpeed : public bl::Component {
  public:
    static constexpr float kRewardDelay = 1;
    static constexpr float kAllowAgainDelay = 3;

    int ReqSpeed = 150;  // km/h
    int Reward = 100;    // coins
    bl::Ref<SpeedCapturePanel> capture;

    // A capture is being shown: further passes are ignored.
    bool Onetime() const { return Onetime_; }
    static int rounded(float kmh);

    void onTriggerEnter(bl::Collider& other) override;
    // The player's car passing at `kmh` (either way).
    void measure(float kmh);
    void GiveReward();
    void AllowAgain();

  private:
    bool Onetime_ = false;
};

}  // namespace game
