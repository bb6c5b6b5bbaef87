#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/rewards/ads_timer_manager.h"
#include "game/state/gameplay_events.h"

namespace game {

class AdsManager;

class AutoAdWithSpin;
class CrimeMissions;
class GameController;
class MissionCutScenes;

// How every mission ends: `levelCompleted()` restores the open world, pays the level's
// reward and 3 s later opens the complete panel with its offer to double the reward for a
// video; `MissionFail()` and the countdown's time-out open the failed panel 4.5 s later, from
// which the same mission starts again in place. The free-roam objectives' panel
// (`ParkComple`) pays 800 more for a video. The scene also sells a 15-minute ad-free period
// for three rewarded videos, counted here; it mirrors the ad-free countdown on its HUD badge.
class MissionResults : public bl::Component, public AdsTimerManager::CountdownScreen {
  public:
    bl::Ref<GameController> game;
    bl::Ref<CrimeMissions> missions;
    bl::Ref<MissionCutScenes> cutScenes;
    bl::Ref<AutoAdWithSpin> offers;
    bl::Ref<bl::GameObject> ParkComple;
    bl::Ref<bl::CanvasGroup> Hud;
    std::vector<bl::Ref<bl::GameObject>> PoliceMissionsCar;  // by mission number
    bl::Ref<bl::GameObject> PauseBtn;
    bl::Ref<bl::GameObject> RccRemoveAd;
    bl::Ref<bl::GameObject> RemoveAdPanel;
    bl::Ref<bl::Text> RewardCountText;
    bl::Ref<bl::Text> rewardcountText2;
    int RewardCount = 0;
    // The failed panel's words: what failed.
    bl::Ref<bl::Text> FailedTitle;
    bl::Ref<bl::Text> FailedReason;
    bl::Ref<AdsManager> handler;

    static constexpr float kCompletePanelDelay = 3;
    static constexpr float kFailedPanelDelay = 4.5f;
    static constexpr int kParkBonus = 800;
    static constexpr int kVideosForAdFree = 3;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void levelCompleted();
    void checkLevelReward();
    void completeDialogue();
    void AfterWait();
    void ResetLevel();
    void NextBtn();
    // The complete panel's way back to roaming: the offer clock runs again at 45 s.
    void ContinueBtn();
    void doubleRewardBtn();
    void doubleTheReward();
    void doubleRewardPark();
    // The parking panel's way back: the panel and its MREC go.
    void ParkContinueBtn();
    void doubleTheRewardPark();
    void MissionFail();
    void MissionsDataFalse();
    void RestartMissioninGamePlay();
    void RestartSameMission();
    void MissionInstantiate();
    void PlayerCarDrag();
    void RemoveAdfor15mins();
    void RewardCounting();
    void RemoveADStop();
    void RemoveAddBts();
    // The failed panel after the delay; run by a time-out and by MissionFail.
    void startFailedDialogue();
    // The failed panel is opening: it says whether a mission or the car failed.
    void describeFailure();

    // What the last completion paid (0 before any) and whether it was doubled.
    int paidReward() const { return paidReward_; }
    bool rewardDoubled() const { return doubled_; }

    // AdsTimerManager's gameplay screen.
    bool PlayingMission() const override;
    void RunOfferClock(float seconds) override;
    void RefreshRemoveAdButton() override;

  private:
    bl::Routine failedDialogue();
    void showRewardCount();
    int paidReward_ = 0;
    bool offerDouble_ = false;
    bool doubled_ = false;
    int failedMission_ = -1;  // the mission whose failure the panel shows; -1 none
    EventSubscriptions subscriptions_;
};

}  // namespace game
