#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace game {

// One vehicle of the garage, in the shared vehicle order.
struct PlayerAttributes {
    int playerID = 0;  // the id in the garage's saved keys ("UnlockedPlayer<id>")
    bl::Ref<bl::GameObject> PlayerObject;
    int Speed = 0;
    int Health = 0;
    int Acceleration = 0;
    int Nitro = 0;
    float Speed_stat = 0;
    float Health_stat = 0;
    float Acceleration_stat = 0;
    float Nitro_stat = 0;
    bool Locked = false;
    bool UnlockThroughGems = false;
    bool UnlockThroughWatchVideo = false;
    bool UnlockThroughCoins = false;
    int CoinsPrice = 0;  // in cash or gems
    int VideosToUnlock = 0;
    std::string playerStats;
};

}  // namespace game
