#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/mission_play.h"
#include "game/gameplay/mission_record.h"
#include "game/services/analytics_events.h"

namespace game {

class AdsManager;
class AirSeaMissions;
class AutoAdWithSpin;
class GameController;
class MissionResults;

// The numbered missions' start: the offer panels' accept and decline buttons, putting the
// player into the mission's vehicle (`SwitchMissions`), the mission level, the route, the
// five-second hold before the countdown, the escort helicopter, and the seven crime missions
// (bank robbery, plane crash, kidnap, drug person, car accident, bomb blast, smuggling).
// Mission m is 0..4 on the motorbike, 5..9 in the car, 10..19 in the helicopter and 20..24 in
// a boat; its number is saved under "MissionRandomValue" before its offer shows.
//
// The helicopter and boat missions are AirSeaMissions', which their accept and decline here
// hand on to; other kinds are played by scripts of their own (`MissionPlay`) that attach to
// their numbers here. A number with nobody attached says so in the log when accepted and goes
// back to roaming as a decline does.
class CrimeMissions : public bl::Component {
  public:
    static constexpr int kMissionCount = 25;
    static constexpr float kHoldSeconds = 5;
    static constexpr float kMissionSeconds = 300;
    static constexpr float kCarChaseSpeed = 70;   // km/h cap of the fleeing car
    static constexpr float kBikeChaseSpeed = 35;  // km/h, when the player rides

    bl::Ref<GameController> game;
    bl::Ref<AutoAdWithSpin> offers;
    bl::Ref<MissionResults> results;
    std::array<MissionRecord, kMissionCount> records;

    // Start points of the crime missions; the motorbike starts every one at the bank.
    bl::Ref<bl::GameObject> BnakRobberTransform;
    bl::Ref<bl::GameObject> PlaneCrashTransform;
    bl::Ref<bl::GameObject> KidnapedTransform;
    bl::Ref<bl::GameObject> DrugPersonTransform;
    bl::Ref<bl::GameObject> AccidentPlaceTransform;
    bl::Ref<bl::GameObject> BombBlastTransform;
    bl::Ref<bl::GameObject> SmugglingCarTransform;
    std::vector<bl::Ref<bl::GameObject>> Boats;  // the four boats, in berth order
    bl::Ref<bl::GameObject> Helicopter;          // the escort helicopter, with HelicopterFollow
    bl::Ref<bl::GameObject> AiContainer;         // the kidnap and smuggling getaway route
    bl::Ref<bl::GameObject> Arrests;             // the arrest meter
    bl::Ref<bl::Image> Arrest;                   // its fill
    bl::Ref<bl::Image> Logo;                     // its handcuffs icon, coloured with the fill
    bl::Ref<bl::GameObject> MissionStatObj;
    bl::Ref<bl::Text> MissionTarget;
    bl::Ref<bl::GameObject> StartTimer;  // the five-second countdown before the start
    bl::Ref<bl::Text> StartTimerText;
    bl::Ref<bl::GameObject> ExitBtn;
    bl::Ref<bl::GameObject> SirenBtn;
    bl::Ref<bl::GameObject> BikeExitBtn;
    bl::Ref<bl::AudioSource> SirenSound;
    bl::Ref<bl::AudioSource> StopCar;  // played as the player closes on the fleeing car
    bl::Ref<AdsManager> handler;
    bl::Ref<game::AirSeaMissions> airSea;  // missions 10 to 24

    void start() override;
    void update() override;

    // Accept buttons: time scale 1, an interstitial, the start, the accept event.
    void AcceptMissionBankRobberyCar();
    void AcceptMissionPlaneCrashFun();
    void AcceptMissionKidnapFun();
    void AcceptMissionAccidentCar_Fun();
    void AcceptMissionPersonDrug_Fun();
    void AcceptMissionBombBlast_Fun();
    void AcceptMissionSmuggling_Fun();
    // Decline buttons: time scale 1, an interstitial, the twin, the decline event.
    void DeclineBankRoberry();
    void DeclinePlaneCrashFun();
    void DeclineKidnapFun();
    void DeclineAccidentCar_Fun();
    void DeclinePersonDrug_Fun();
    void DeclineBombBlast_Fun();
    void DeclineSmuggling_Fun();
    // The twins: ring tone off, panel hidden, the offer clock runs again.
    void DeclineBankRobberyAfetrAd();
    void DeclinePlaneCrashFunAfterAd();
    void DeclineKidnapFunAfetrAd();
    void DeclineAccidentCar_AfetrAd();
    void DeclinePersonDrug_AfetrAd();
    void DeclineBombBlast_AfetrAd();
    void DeclineSmuggling_FunAfetrAd();
    // The start operations.
    void BankRobberyCar();
    void PlaneCrashFun();
    void KidnapFun();
    void PersonDrug_Fun();
    void AccidentCar_Fun();
    void BombBlast_Fun();
    void Smuggling_Fun();

    // The missions played by an attached `MissionPlay` (until one attaches, each says it is
    // not available and goes back to roaming).
    void AcceptMissionSPEEDONE();
    void AcceptMissionSPEEDtwo();
    void AcceptMissionSPEEDthree();
    void HelicopterMissions();
    void HelicopterChaseMissions();
    void BoatMissions();
    void DeclineMissionSPEEDONE();
    void DeclineMissionSPEEDtwo();
    void DeclineMissionSPEEDthree();
    void DeclineHelicopterMissions();
    void DeclineBoatMissions();

    // The accept and decline buttons of mission `m`'s panel.
    void Accept(int m);
    void Decline(int m);

    // `play` plays mission m from now on (it replaces whoever played m). Out-of-range numbers
    // and the crime missions are refused with a log line.
    void attach(int m, MissionPlay& play);
    // Who plays mission m: absent for the crime missions and for numbers nobody attached.
    bl::Ref<MissionPlay> playOf(int m) const;

    // The steps every timed mission shares once the player is in its vehicle: the countdown
    // set to 05:00 and started when the five-second hold ends (unless `countdown` is false),
    // `PlayingMission`, `missionStarted`, the offer panel hidden, the mission box with
    // `target`, the ring tone off, `PlayerKinematic`, the hold and `PlayNowSPEEDthree`, the
    // exit button hidden.
    void beginTimedMission(int m, const std::string& target, bool countdown = true);
    // The decline's way back: ring tone off, mission m's offer panel hidden, the offer clock
    // runs again.
    void backToRoaming(int m);

    // Puts the player in mission m's vehicle ("MissionRandomValue").
    void SwitchMissions();
    // Holds the vehicle during the start countdown and caps the fleeing car.
    void PlayerKinematic();
    // Lets the vehicle go and runs the countdown; 5 s after every mission start.
    void PlayNowSPEEDthree();
    // The mission clock for a mission starting now: 05:00 shown through the five-second hold
    // (StartTimer counting it down), ticking every second when the level is timed, running from
    // the hold's end when `countdown`; PlayNowSPEEDthree at the hold's end.
    void startClockAndHold(bool countdown);
    // The mission number as saved.
    int missionNumber() const;
    // m is one of the seven crime missions.
    static bool isCrime(int m);
    // m ends in an arrest rather than at a place.
    static bool isArrest(int m);

  private:
    void startCrime(int m);
    // The two halves of startClockAndHold.
    void startClock(bool countdown);
    void startHold();
    void unavailable(int m);
    bl::GameObject* startPointOf(int m) const;
    void leaveVehicleFor(int m);
    void hidePlayers();
    std::array<bl::Ref<MissionPlay>, kMissionCount> plays_;
    float holdLeft_ = 0;
    bool countdownPending_ = false;  // the countdown starts when the hold ends
};

}  // namespace game
