#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/state/gameplay_events.h"

namespace game {

class AdsManager;
class GameController;

// The free-roam offer clock. While the player roams, a countdown runs on the HUD; when it
// runs out the game slows to half speed and offers either free cash for a rewarded video (on
// foot, and the very first time) or one of the numbered missions (in the car after the first
// offer, and always on the motorbike, in the helicopter or in a boat). The mission number it
// picks, saved under "MissionRandomValue", is what the missions start from: first the fixed
// list 6, 10, 20, 1, 8, then random numbers that are neither the previous one nor on that list.
//
// Every scene reference may be absent. The gameplay controller is reached through `game`.
class AutoAdWithSpin : public bl::Component {
  public:
    static constexpr int kMissionCount = 25;

    bool SpinTimerIsRuning = false;
    float SpinTimeRemaining = 30;  // seconds until the first offer of a scene
    bool IsMission = false;        // an offer has been made in this scene

    bl::Ref<GameController> game;
    bl::Ref<bl::GameObject> AdsLoad;   // shown in the last 10 s before the first offer
    bl::Ref<bl::GameObject> ClockBox;  // the NEXT CALL box, up only while the clock runs
    bl::Ref<bl::GameObject> Coin;
    bl::Ref<bl::GameObject> PauseBg;
    bl::Ref<bl::GameObject> Tps;
    bl::Ref<bl::GameObject> FreeCashPanel;
    std::vector<bl::Ref<bl::GameObject>> MyOffers;  // offer pictures 0..5; 5 is never ad-free
    std::array<bl::Ref<bl::GameObject>, kMissionCount> Missions;  // by mission number
    bl::Ref<bl::Text> SpinTimeTxt;
    bl::Ref<bl::CanvasGroup> MyCanvas;
    bl::Ref<bl::ParticleSystem> CoinAddEffect;
    bl::Ref<AdsManager> handler;

    int newRandomNumber = 0;
    int RandomMissionNum = 0;
    std::vector<int> fixedMissions{6, 10, 20, 1, 8};

    static constexpr float kBackSeconds = 40;
    static constexpr float kRestartSeconds = 45;
    static constexpr float kIndicatorSeconds = 10;
    static constexpr int kFreeCash = 500;
    static constexpr float kFreeCashDelay = 0.2f;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;

    // The countdown as shown: "mm:ss" of the remaining time plus one second.
    static std::string CountdownText(float remaining);

    // The next mission number, saved; the next offer picture, saved.
    int PickMission();
    int PickOfferPicture();

    // Ways back from an offer.
    void Back();
    void SimpleBack();
    void WhileMissionBack();
    void AfterAd();
    void MissionBack();
    void ResetspinTimer();
    void FreeCashPanelOff();
    void FreeCashOnAd();
    void FreeCashAfterAd();
    void OpenSpin();

    // Clock control from other screens.
    void OnLevelCompleteSpningtime();
    void TimerOnEnable();
    void TimerOnDisable();
    void RemoveAdPanelOpen();
    void RemoveAdPanelClose();
    void AcceptAndDeclineMissions();

    // Sets the clock to `seconds` and runs it (a new ad-free period, a completed level).
    void runClock(float seconds);
    // Any mission offer panel is up.
    bool anyMissionPanelActive() const;

  private:
    void offerMission();
    void offerFreeCash();
    bool playingMission() const;
    // The car-physics package's active player vehicle is frozen or let go.
    void holdPlayerVehicle(bool kinematic);
    void showHud(bool shown);
    void hideOfferPictures();
    EventSubscriptions subscriptions_;
};

}  // namespace game
