#pragma once

#include "engine/core/component.h"

namespace game {

class AdsManager;
class GameController;
class MissionResults;

// The finish line of a race against computer drivers (tagged "AI"): the player wins by
// crossing before any of them, and loses by crossing after one. A computer driver crossing
// first only waits for the player. The race ends once.
class RaceLevelComp : public bl::Component {
  public:
    bl::Ref<bl::GameObject> RacingTrack;  // the race's track objects, hidden at the win
    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;
    bl::Ref<AdsManager> handler;  // found at start

    static constexpr int kPrize = 400;

    void start() override;
    void onTriggerEnter(bl::Collider& other) override;

    void Com();
    void CompletePanel();
    void AfterAd();
    void Failed();
    void AfetrAdFailed();

    bool playerEntered() const { return playerEntered_; }
    bool aiEntered() const { return aiEntered_; }
    bool levelEnded() const { return levelEnded_; }

  private:
    void win();
    void fail();
    bool playerEntered_ = false;
    bool aiEntered_ = false;
    bool levelEnded_ = false;
};

}  // namespace game
