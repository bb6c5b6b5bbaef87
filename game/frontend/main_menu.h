#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rewards/ads_timer_manager.h"
#include "game/state/scenes.h"

namespace game {

class AdsManager;

// The main menu: restores the volume and the control scheme, runs the first-run sequence (the
// daily reward, then the fortune wheel), hosts the settings, exit, store, daily-reward and spin
// screens as panels, and starts the way into the game: through the garage, or straight into
// gameplay when the remote switch Changeflow is on (behind an offer panel unless an ad-free
// period runs). It mirrors the ad-free countdown while it exists.
class MainMenu : public bl::Component, public AdsTimerManager::CountdownScreen {
  public:
    // The main menu of the active scene; absent once it is gone.
    static bl::Ref<MainMenu> instance;

    Scenes NextScene = Scenes::PlayerSelection;
    bl::Ref<bl::GameObject> SettingDialogue;
    bl::Ref<bl::GameObject> ExitDialogue;
    bl::Ref<bl::GameObject> Shop;
    bl::Ref<bl::GameObject> LoadingScreen;
    bl::Ref<bl::GameObject> REWARDPANEL;
    bl::Ref<bl::GameObject> DailyReward;
    bl::Ref<bl::GameObject> DailyRewardBackBtn;
    bl::Ref<bl::GameObject> PlayerProfile;
    bl::Ref<bl::Text> totalCoins;
    std::array<bl::Ref<bl::GameObject>, 3> controls;
    bl::Ref<bl::Slider> volumeSlider;
    bl::Ref<AdsManager> handler;
    bl::Ref<bl::GameObject> MainMenuCanvas;
    bl::Ref<bl::GameObject> SpinCanvas;
    bl::Ref<bl::GameObject> SpinWheelCanvas;
    bl::Ref<bl::GameObject> RemoveAdsPanel;

    static constexpr int kCashVideoReward = 500;

    void control_Change(int id);
    void ChangeVolume();
    void Save();
    void PlayBtn();
    void LoadGamePlay();
    void LikeAdsBtn();
    void WatchVIdeo();
    void RewGrant();
    void ShowAD();
    void ShowInt();
    void ShowMedB();
    void HideMedb();
    // Opens the daily reward when a claim is due; safe whichever order the scene started in.
    void Daily();
    void DialogueOpen(bl::GameObject& panel);
    void openLink(const std::string& link);
    void Exit();
    void NoBtnInExit();
    void MainToSpinBtn();
    void RewardToSpinBtn();
    void SpinToMainMenu();
    void DailyToMain();
    void PlayerProfileSaveBtn();
    void PlayerProfileSaveBtnGA();
    void ExitGamesBtn();
    void PrivacyPolicyBtn();
    void MoreGamesBtn();
    void StoreBtn();
    void DailyRewardBtn();
    void PlayerProfileBtn();
    void GemsPlusBtn();
    void SettingBtn();
    void SettingSaveBtn();
    void CashPlusBtn();
    void StoreBackBtn();
    void ContinueBtnGA();
    // The button that passes its own event name.
    void LogEvent(const std::string& name);

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    bool menuAds() const;
    // Seconds until the daily reward can be claimed again (0 when a claim is due).
    float secondsToClaim();
};

}  // namespace game
