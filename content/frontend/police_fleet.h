#pragma once

#include <cstddef>

#include "engine/math/color.h"

namespace content {

// The police vehicles of the garage, in the order the gameplay scene's `players` list shares:
// indices 1, 3 and 5 are motorbikes, all others cars. The daily reward unlocks vehicles 1, 4
// and 11.
struct FleetVehicle {
    const char* name;         // the object's name, in the garage and in the city
    const char* displayName;  // shown in the garage
    bl::Color colour;
    int speed, health, acceleration, nitro;               // stat bars, 0..100
    float topSpeed, armour, zeroToHundred, nitroCharges;  // the numbers beside the bars
    enum class Unlock { Owned, Coins, Gems, Videos } unlock;
    int price;   // cash or gems
    int videos;  // rewarded videos for a video vehicle
};

extern const FleetVehicle kFleet[];
extern const std::size_t kFleetSize;

inline bool isMotorbike(std::size_t index) {
    return index == 1 || index == 3 || index == 5;
}

}  // namespace content
