#pragma once

#include <string>

namespace game {

// The unit identifiers of one ad source.
struct AdUnitId {
    std::string bannerAdUnitId;
    std::string mrecAdUnitId;
    std::string InterstitialadUnitId;
    std::string RewardadUnitId;
    std::string AppOpenAdUnitId;
};

}  // namespace game
