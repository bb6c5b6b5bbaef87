#pragma once

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace bl::carphysics {
class CarController;
}

namespace game {

class AdsManager;
class GameController;
class MissionResults;

// A volume that puts back whatever of the player's falls into it: the car being driven, the
// walking officer, the helicopter and the motorbike go to `spawnPoint`, and the defeat panel
// shows for 3 seconds, then closes with an interstitial. The car is held still (kinematic)
// until then. The panel's buttons: `ResetCar` lets the car go at once for a rewarded video;
// `waterfail` gives up, with an interstitial and, half a second later, the failed panel.
//
// Only solid bodies count: the vehicles' sensing volumes that dip into it are not a fall. A
// second fall while the panel is up is put back too but schedules nothing more.
class waterFail : public bl::Component {
  public:
    static constexpr float kPanelSeconds = 3;
    static constexpr float kGiveUpDelay = 0.5f;

    bl::Ref<bl::GameObject> spawnPoint;
    bl::Ref<bl::GameObject> Defeat_panel;
    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;  // its MissionFail ends the run on a give-up
    bl::Ref<AdsManager> AdsHandler;   // found at start when not given

    // A recovery is scheduled (the panel is up).
    bool Onetime() const { return Onetime_; }
    // The car that fell in last, while it exists.
    bl::carphysics::CarController* carController() const;

    void start() override;
    void onTriggerEnter(bl::Collider& other) override;

    // Defeat-panel buttons.
    void ResetCar();
    void waterfail();
    // Timed steps and the video's reward.
    void DefeatAd();
    void CharactorRespan();
    void AfterAd();
    void FailWat();

  private:
    void putBack(bl::GameObject& thing);
    void schedule(const char* step, void (waterFail::*fn)());
    void closePanel();
    void release();
    bool Onetime_ = false;
    bl::Ref<bl::GameObject> car_;  // the car's object; its controller is read back from it
};

}  // namespace game
