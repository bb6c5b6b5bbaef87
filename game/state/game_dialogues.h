/*
 * Groups handles to the gameplay scene's result, pause, loading, timer and mission offer objects
 * so they travel as one value. It holds no logic, and a handle that was not set or whose object is
 * gone reads as absent, so test each before use.
 */
#pragma once

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

// The gameplay scene's panels and texts.
struct Game_Dialogues {
    bl::Ref<bl::GameObject> levelCompleteText;
    bl::Ref<bl::GameObject> LevelComplete;
    bl::Ref<bl::GameObject> levelFailedText;
    bl::Ref<bl::GameObject> LevelFailed;
    bl::Ref<bl::GameObject> ArrestedText;
    // Handles to text components, which take a string, unlike the object handles around them,
    // which are shown or hidden whole.
    bl::Ref<bl::Text> levelCompleteGem;
    bl::Ref<bl::Text> levelCompleteReward;
    bl::Ref<bl::GameObject> gameCompleteRewardCoinsObj;
    bl::Ref<bl::GameObject> gameCompleteRewardGemsObj;
    bl::Ref<bl::GameObject> doubleRewardBtn;
    bl::Ref<bl::GameObject> PauseMenu;
    bl::Ref<bl::GameObject> LoadingScreen;
    bl::Ref<bl::GameObject> Timer;
    bl::Ref<bl::Text> Timer_txt;
    // Mission offer panels, in the record's order.
    bl::Ref<bl::GameObject> BankRoberry;
    bl::Ref<bl::GameObject> PlaneCrash;
    bl::Ref<bl::GameObject> objectivePanel_SPEEDONE;
    bl::Ref<bl::GameObject> KidnappPnl;
    bl::Ref<bl::GameObject> AccidentPlacePnl;
    bl::Ref<bl::GameObject> objectivePanel_SPEEDTWO;
    bl::Ref<bl::GameObject> PersonDrugPnl;
    bl::Ref<bl::GameObject> BombBlastPnl;
    bl::Ref<bl::GameObject> objectivePanel_SPEEDTHREE;
    bl::Ref<bl::GameObject> SmugglingPnl;
    // A single label, so writing a new objective replaces the previous one.
    bl::Ref<bl::Text> objectiveText;
};

}  // namespace game
