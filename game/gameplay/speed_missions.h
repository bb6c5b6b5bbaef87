#pragma once

#include <string>

#include "game/gameplay/mission_play.h"
#include "game/state/gameplay_events.h"

namespace bl::motorbike {
class BikeCameraHud;
}

namespace game {

class CrimeMissions;
class GameController;
class MissionResults;
class SpeedCapturePanel;

// The speed-capture missions 2, 5 and 8: reach a speed (the motorbike 100, 110 or 120 km/h, the
// car 150, 200 or 250 km/h) before the countdown runs out. Mission 2 is ridden, 5 and 8 are
// driven. The trial starts at the south end of the west ring road, the city's longest straight,
// and the player may then drive anywhere. The first time the speed is reached the speed
// camera's result panel shows it against the target and the mission completes half a second
// later; a time-out shows the best speed of the run on the too-slow bar.
class SpeedMissions : public MissionPlay {
  public:
    static constexpr int kNumbers[3] = {2, 5, 8};
    static constexpr float kCarTargets[3] = {150, 200, 250};
    static constexpr int kBikeTargets[3] = {100, 110, 120};
    static constexpr float kCompleteDelay = 0.5f;

    bl::Ref<GameController> game;
    bl::Ref<CrimeMissions> missions;
    bl::Ref<MissionResults> results;
    bl::Ref<SpeedCapturePanel> capture;
    bl::Ref<bl::motorbike::BikeCameraHud> bikeHud;  // its BikeSpeed on the motorbike
    bl::Ref<bl::GameObject> StartPoint;             // where each trial starts

    // Mission one, two or three is running; it has reached its speed in this run (so it
    // completes once).
    bool SPEEDONEMissionStar = false;
    bool SPEEDtwoMissionStar = false;
    bool SPEEDthreeMissionStar = false;
    bool SpeedOneTime = false;
    bool SpeedtwoTime = false;
    bool SpeedthreeTime = false;

    void start() override;
    void update() override;

    void acceptMission(int m) override;
    void missionDeclined(int m) override;

    void MissionSPEEDONEAfterAd();
    void MissionSPEEDtwoAfterAd();
    void MissionSPEEDthreeAfterAd();
    // The speed is reached: the result panel now, the completion 0.5 s later.
    void SPEEDONEMissionComplete();
    void SPEEDtwoMissionComplete();
    void SPEEDthreeMissionComplete();
    void WaitCompSPEEDONE();
    void WaitCompSPEEDtwo();
    void WaitCompSPEEDthree();

    // 0, 1 or 2 for missions 2, 5 and 8; -1 for any other number.
    static int kindOf(int m);
    static int targetOf(int kind, bool onBike);
    // The target as the mission box shows it: "250 KM/H".
    static std::string targetText(int kind, bool onBike);
    // The best speed of a run that fell short, as the too-slow bar shows it: cut to the whole
    // km/h below, so a run short of its target never reads as the target.
    static int shortOf(float kmh);

  private:
    bool& running(int kind);
    bool& reached(int kind);
    void begin(int kind);
    void complete(int kind);
    void finish(int kind);
    void timedOut();
    // The speed of the vehicle the mission is played in (car or motorbike), or a negative
    // number when the player is in neither.
    float currentSpeed() const;
    float best_ = 0;       // the run's best speed
    bool onBike_ = false;  // the running trial is ridden
    EventSubscriptions subscriptions_;
};

}  // namespace game
