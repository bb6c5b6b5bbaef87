#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/state/player_attributes.h"
#include "game/state/scenes.h"
#include "game/state/selection_elements.h"

namespace game {

class AdsManager;

// The garage: one police vehicle at a time on the turntable, in the gameplay scene's order,
// with its four stat bars; browse, buy with cash or gems, unlock by rewarded videos, earn cash
// by a video, and go on to the mode selection with the chosen vehicle, which the gameplay
// scene then places. Ownership and video counts are saved, so unlocks outlive a restart.
class PlayerSelection : public bl::Component {
  public:
    static bl::Ref<PlayerSelection> instance;

    Scenes PreviousScene = Scenes::MainMenu;
    Scenes NextScene = Scenes::LevelSelection;
    Selection_Elements Selection_UI;
    std::vector<PlayerAttributes> Players;
    int current = 0;
    bl::Ref<bl::GameObject> mainCamera;
    bl::Ref<bl::GameObject> cameraDefaultPosition;
    bool defaultPosition = false;
    bool ifCustomization = false;
    bl::Signal<> onCustomization;
    bl::Ref<AdsManager> handler;
    bl::Ref<bl::GameObject> REWARDPANEL;
    bl::Ref<bl::GameObject> InsufficientCashPanel;
    bl::Ref<bl::Text> BuyBtntext;
    bl::Ref<bl::GameObject> Garage;

    static constexpr int kCashVideoReward = 500;
    static constexpr float kPopUpSeconds = 1.5f;

    // "2 / 5": videos watched towards a vehicle, and needed.
    static std::string VideoProgress(int watched, int needed);
    // A stat as its default text form: whole numbers without a decimal point.
    static std::string StatText(float value);

    void GetPlayerInfo();
    void Previous();
    void Next();
    void buyPlayer();
    void WatchVideoToUnlockCar();
    void UnlockCar();
    void WatchVIdeo();
    void RewGrant();
    void PlayLevel();
    void BackBtn();
    void cutmizationActive();
    void ShowMedB();
    void HideMedb();
    void PopUpClose();
    void StoreOpen();
    void BackFromStore();
    void InsufficientCashGA();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    PlayerAttributes* shown();
    void browseTo(int index);
    void unlock(PlayerAttributes& p);
    void rememberAttempt();
    bl::KeyValueStore& store() const;
};

}  // namespace game
