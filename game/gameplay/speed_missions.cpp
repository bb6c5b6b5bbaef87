#include "game/gameplay/speed_missions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/place_at.h"
#include "game/objectives/check_speed.h"
#include "game/objectives/speed_capture_panel.h"
#include "game/services/analytics.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"

namespace game {

namespace {

namespace ev = AnalyticsEvents;
constexpr const AnalyticsEvent* kAccepted[3] = {
    &ev::Accept_Mission_Speen_150, &ev::Accept_Mission_SPEED_200, &ev::Accept_Mission_Speed_250};
constexpr const AnalyticsEvent* kDeclined[3] = {
    &ev::Decline_Mission_Speed_150, &ev::Decline_Mission_Speed_200, &ev::Decline_speed_250};

}  // namespace

int SpeedMissions::kindOf(int m) {
    for (int k = 0; k < 3; ++k) {
        if (kNumbers[k] == m) return k;
    }
    return -1;
}

int SpeedMissions::targetOf(int kind, bool onBike) {
    if (kind < 0 || kind > 2) return 0;
    return onBike ? kBikeTargets[kind] : static_cast<int>(kCarTargets[kind]);
}

std::string SpeedMissions::targetText(int kind, bool onBike) {
    return std::to_string(targetOf(kind, onBike)) + " KM/H";
}

int SpeedMissions::shortOf(float kmh) {
    return static_cast<int>(std::floor(std::max(kmh, 0.0f)));
}

bool& SpeedMissions::running(int kind) {
    return kind == 0   ? SPEEDONEMissionStar
           : kind == 1 ? SPEEDtwoMissionStar
                       : SPEEDthreeMissionStar;
}

bool& SpeedMissions::reached(int kind) {
    return kind == 0 ? SpeedOneTime : kind == 1 ? SpeedtwoTime : SpeedthreeTime;
}

void SpeedMissions::start() {
    GameplayEvents& board = GameplayEvents::of(engine());
    subscriptions_.on<MissionTimedOut>(board, board.missionTimedOut,
                                       [this](const MissionTimedOut&) { timedOut(); });
}

void SpeedMissions::timedOut() {
    // The mission fails as any other does (the running flag stays, the restart clears it); the
    // too-slow bar says how close the run came.
    for (int kind = 0; kind < 3; ++kind) {
        if (running(kind) && !reached(kind) && capture)
            capture->CaptureSlowSpeedShow(shortOf(best_), targetOf(kind, onBike_));
    }
}

void SpeedMissions::acceptMission(int m) {
    const int kind = kindOf(m);
    if (kind < 0) return;
    engine().time().setTimeScale(1);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitialWithLoading();
    begin(kind);
    Analytics::Log(*kAccepted[kind]);
}

void SpeedMissions::missionDeclined(int m) {
    const int kind = kindOf(m);
    if (kind < 0) return;
    running(kind) = false;
    Analytics::Log(*kDeclined[kind]);
}

void SpeedMissions::MissionSPEEDONEAfterAd() {
    begin(0);
}
void SpeedMissions::MissionSPEEDtwoAfterAd() {
    begin(1);
}
void SpeedMissions::MissionSPEEDthreeAfterAd() {
    begin(2);
}

void SpeedMissions::begin(int kind) {
    if (!missions || !game) return;
    GameController& g = *game;
    missions->SwitchMissions();
    if (!g.inCar() && !g.OnBike()) return;
    // A restart or a new offer starts a fresh run: only this trial is checked, and it may
    // complete again (the scene may offer the same number twice).
    for (int k = 0; k < 3; ++k)
        running(k) = reached(k) = false;
    cancelInvoke("WaitComp");
    running(kind) = true;
    onBike_ = g.OnBike();
    best_ = 0;
    if (StartPoint) {
        if (g.OnBike()) {
            if (g.CurrentActiveBike) placeAt(*g.CurrentActiveBike, *StartPoint);
        } else if (bl::carphysics::CarController* car =
                       bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle()) {
            placeAt(car->gameObject(), *StartPoint);
        }
    }
    // No level and no route: the player may drive anywhere.
    missions->beginTimedMission(kNumbers[kind], targetText(kind, onBike_));
}

float SpeedMissions::currentSpeed() const {
    const GameController& g = *game;
    if (g.inCar()) {
        const bl::carphysics::CarController* car =
            bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
        return car ? car->speed() : -1;
    }
    if (g.OnBike()) return bikeHud ? static_cast<float>(bikeHud->BikeSpeed) : -1;
    return -1;
}

void SpeedMissions::update() {
    if (!game) return;
    GameController& g = *game;
    for (int kind = 0; kind < 3; ++kind) {
        // While the countdown runs: not during the start's hold, not after a time-out.
        if (!running(kind) || !g.PlayingMission || !g.TimerPaused || reached(kind)) continue;
        const float speed = currentSpeed();
        if (speed < 0) continue;
        best_ = std::max(best_, speed);
        const bool done = g.inCar() ? speed >= kCarTargets[kind]
                                    : speed >= static_cast<float>(kBikeTargets[kind]);
        if (!done) continue;
        reached(kind) = true;
        complete(kind);
    }
}

void SpeedMissions::SPEEDONEMissionComplete() {
    complete(0);
}
void SpeedMissions::SPEEDtwoMissionComplete() {
    complete(1);
}
void SpeedMissions::SPEEDthreeMissionComplete() {
    complete(2);
}

void SpeedMissions::complete(int kind) {
    bl::logInfo("Speed trial ", kind + 1, ": ", CheckSpeed::rounded(std::max(currentSpeed(), 0.0f)),
                " km/h against ", targetOf(kind, onBike_));
    // The speed camera's panel shows the speed the car did against the target.
    if (capture) {
        if (capture->ScreenShotFlash) capture->ScreenShotFlash->setActive(true);
        capture->CaptureSpeedShow(CheckSpeed::rounded(std::max(currentSpeed(), 0.0f)),
                                  targetOf(kind, onBike_));
    }
    invoke("WaitComp", kCompleteDelay, [this, kind] { finish(kind); });
}

void SpeedMissions::WaitCompSPEEDONE() {
    finish(0);
}
void SpeedMissions::WaitCompSPEEDtwo() {
    finish(1);
}
void SpeedMissions::WaitCompSPEEDthree() {
    finish(2);
}

void SpeedMissions::finish(int kind) {
    running(kind) = false;
    // The open world back, the reward, the mission box and the clock away, the complete panel.
    if (results) results->levelCompleted();
    // The result panel, while it stands, says it in place of the short complete message.
    const bool resultShown =
        capture && capture->CaptureSpeedPanel && capture->CaptureSpeedPanel->activeSelf();
    if (resultShown && game && game->Game_Elements.levelCompleteText)
        game->Game_Elements.levelCompleteText->setActive(false);
    // The complete panel takes the screen: the result panel, if still up, goes without its ad.
    bl::Ref<SpeedCapturePanel> panel = capture;
    invoke("CloseResult", MissionResults::kCompletePanelDelay, [panel] {
        if (panel && panel->CaptureSpeedPanel && panel->CaptureSpeedPanel->activeSelf())
            panel->CaptureOK();
    });
}

}  // namespace game
