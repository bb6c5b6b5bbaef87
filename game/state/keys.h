#pragma once

#include <string>

namespace game {

// Every saved key of the game, spelled exactly as the store holds it (irregular spellings
// included: players' saves depend on them). No other file writes a key as a literal.
namespace Keys {

// Central values, read and written through SaveData.
inline constexpr const char* coins = "coins";
inline constexpr const char* gems = "gems";
inline constexpr const char* Level = "Level";
inline constexpr const char* playMode = "playMode";
inline constexpr const char* selectedPlayer = "selectedPlayer";

// Gameplay.
inline constexpr const char* NOS = "NOS";
inline constexpr const char* JumpCar = "JumpCar";
inline constexpr const char* RampCar = "RampCar";
inline constexpr const char* JumpBike = "JumpBike";
inline constexpr const char* RampBike = "RampBike";
inline constexpr const char* MissionRandomValue = "MissionRandomValue";
inline constexpr const char* Mode = "Mode";
inline constexpr const char* cotrolset = "cotrolset";
inline constexpr const char* musicVolume = "musicVolume";
inline constexpr const char* FirstTimeInLife = "FirstTimeInLife";
inline constexpr const char* Cutscen = "Cutscen";
inline constexpr const char* DriftSet = "DriftSet";

// Mission and offer selection.
inline constexpr const char* MissionStep = "MissionStep";
inline constexpr const char* FixedMissionsDone = "FixedMissionsDone";
inline constexpr const char* PanelRandomValue = "PanelRandomValue";

// Ad-free period.
inline constexpr const char* RemoveAdsTimer = "RemoveAdsTimer";
inline constexpr const char* AdFreeEndTime = "AdFreeEndTime";

// Fortune wheel.
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* SpinAvail = "SpinAvail";
inline constexpr const char* RadomValue = "RadomValue";
inline constexpr const char* TIMER_KEY = "TIMER_KEY";
inline constexpr const char* COINS_COUNT = "COINS_COUNT";
inline constexpr const char* Spin = "Spin";

// Daily reward calendar.
inline constexpr const char* Days = "Days";
inline constexpr const char* lastClaimedDay = "lastClaimedDay";
inline constexpr const char* clicked = "clicked";
inline constexpr const char* LastClaimed = "LastClaimed";
inline constexpr const char* Timepassed = "Timepassed";
inline constexpr const char* LeaveTimeData = "LeaveTimeData";

// Garage.
inline constexpr const char* LastSelectedPlayer = "LastSelectedPlayer";
inline constexpr const char* LastUnlockedPlayer = "LastUnlockedPlayer";
inline constexpr const char* NewlyUnlocked = "NewlyUnlocked";
inline constexpr const char* RewardUnlock = "RewardUnlock";

// Front end.
inline constexpr const char* UnlockMode3 = "UnlockMode3";
inline constexpr const char* UnlockMode4 = "UnlockMode4";
inline constexpr const char* Profile = "Profile";
inline constexpr const char* userName = "userName";
inline constexpr const char* userAge = "userAge";
inline constexpr const char* PrivacyPolice = "PrivacyPolice";
inline constexpr const char* GRAPH = "GRAPH";
inline constexpr const char* QualityLevel = "QualityLevel";

// World and first run.
inline constexpr const char* OnceOne = "OnceOne";
inline constexpr const char* RandomNum = "RandomNum";
inline constexpr const char* RandomEm = "RandomEm";
inline constexpr const char* damage = "damage";
inline constexpr const char* loadInterstitialAD = "loadInterstitialAD";
inline constexpr const char* testDrive = "testDrive";

// Navigation: 1 turns the minimap with the player's heading, 0 keeps north up.
inline constexpr const char* MinimapHeadingUp = "MinimapHeadingUp";
// The city's clock at the start of a game (minutes since midnight) and its weather (1 rain).
inline constexpr const char* TimeOfDay = "TimeOfDay";
inline constexpr const char* Rain = "Rain";

// Keys made of a literal and a number written after it in decimal ("Day3", "UnlockedPlayer11").
inline std::string Day(int n) {
    return "Day" + std::to_string(n);
}
inline std::string UnlockedPlayer(int id) {
    return "UnlockedPlayer" + std::to_string(id);
}
inline std::string WatchVide(int id) {
    return "WatchVide" + std::to_string(id);
}

// The value of "UnlockedPlayer<id>" for an unlocked vehicle; any other text means locked.
inline constexpr const char* Purchased = "Purchased";

}  // namespace Keys

}  // namespace game
