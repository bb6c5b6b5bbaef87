#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace game {

// One level of the gameplay scene. Transforms are held through their objects.
struct Level_Data {
    bl::Ref<bl::GameObject> LevelObject;
    bl::Ref<bl::GameObject> SpawnPoint;      // where the car starts
    bl::Ref<bl::GameObject> SpawnPointBike;  // where the motorbike starts
    std::string Objectives;
    bool isTimeBased = false;
    int Minutes = 0;
    int Seconds = 0;
    bool isRewardBase = false;
    int coinReward = 0;
    int gemReward = 0;
};

}  // namespace game
