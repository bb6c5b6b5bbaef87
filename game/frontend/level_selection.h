#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "game/state/scenes.h"

namespace game {

class AdsManager;

// The mode selection: four modes, two locked until unlocked, and numbered level buttons that
// open with the player's progress. The choice goes to the gameplay scene through the saved
// "playMode" and "Mode", SaveData's CurrentLevel and the loading overlay.
class LevelSelection : public bl::Component {
  public:
    static bl::Ref<LevelSelection> instance;

    Scenes PreviousScene = Scenes::PlayerSelection;
    Scenes NextScene = Scenes::Gameplay;
    bool Locked = true;
    int PlayableLevels = 6;
    bl::Ref<bl::GameObject> LoadingScreen;
    bl::Ref<bl::GameObject> LevelsPanel;
    bl::Ref<bl::GameObject> ModeSelection;
    bl::Ref<bl::GameObject> LevelSelections;
    bl::Ref<bl::GameObject> mode3Locked;
    bl::Ref<bl::GameObject> mode4locked;
    bl::Ref<bl::GameObject> Image;
    std::vector<bl::Ref<bl::Button>> LevelButtons;
    bl::Ref<AdsManager> handler;

    // A level button's number from its object name; none unless the whole name is a decimal
    // number. Buttons named otherwise stay out of the level list (with a log line).
    static std::optional<int> LevelNumber(const std::string& name);

    void playMode(int modeID);
    void unlockMode(int modeNumber);
    void PlayLevel(int level);
    void ModeSelected();
    void BackBtn();
    void ShowMB();
    void ModeSelectionBtn();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void cacheLevelButtons();
    void initialiseLevels();
    void load(Scenes scene);
};

}  // namespace game
