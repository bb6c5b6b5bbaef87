#pragma once

#include "engine/core/component.h"

namespace game {

class AdsManager;
class MegaRampLevelComp;
class MissionResults;

// The ground under a mega ramp's gap: a car that falls short lands in it and the level is lost,
// 1.5 s later behind an interstitial, as a lost race is. It fails once, and not after the car
// has reached the end.
class MegaRampGap : public bl::Component {
  public:
    static constexpr float kFailDelay = 1.5f;

    bl::Ref<MissionResults> results;
    bl::Ref<MegaRampLevelComp> end;
    bl::Ref<AdsManager> handler;  // found at start

    void start() override;
    void onEnable() override;
    void onTriggerEnter(bl::Collider& other) override;
    void Failed();
    bool fell() const { return fell_; }

  private:
    bool fell_ = false;
};

}  // namespace game
