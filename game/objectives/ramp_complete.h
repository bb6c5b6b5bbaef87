#pragma once

#include "engine/core/component.h"
#include "engine/physics/rigid_body.h"

namespace game {

class AdsManager;
class GameController;
class MegaRampGap;
class MissionResults;

// The landing zone of a ramp level: the car that lands in it is held still, 400 coins are paid
// and the level-complete panel opens. It completes once.
class RampComplete : public bl::Component {
  public:
    bl::Ref<bl::Rigidbody> Car;  // the car's body, taken as it lands
    bool OneTime = false;
    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;
    bl::Ref<AdsManager> handler;  // found at start

    static constexpr int kPrize = 400;

    void start() override;
    void onTriggerEnter(bl::Collider& other) override;
    void Com();
    void CompletePanel();
    void AfterAd();
};

// A stunt target: reaching it completes the level `TimeToComplete` seconds later. Every entry
// schedules its own completion.
class RampCheck : public bl::Component {
  public:
    static bl::Ref<RampCheck> Instance;
    bool InAirStunt = false;
    float TimeToComplete = 1;
    bl::Ref<MissionResults> results;

    void start() override;
    void onTriggerEnter(bl::Collider& other) override;
    void Comp();
};

// The end of a mega-ramp level: reaching it completes the level a second later. Every entry
// schedules its own completion.
class MegaRampLevelComp : public bl::Component {
  public:
    bl::Ref<MissionResults> results;
    // The level's gap: a car that fell into it does not complete the level by driving round.
    bl::Ref<MegaRampGap> gap;

    void start() override;
    void onEnable() override;
    void onTriggerEnter(bl::Collider& other) override;
    void Comp();
    // The car has reached the end.
    bool reached() const { return reached_; }

  private:
    bool reached_ = false;
};

}  // namespace game
