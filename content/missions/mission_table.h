#pragma once

#include <span>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "engine/math/color.h"

namespace content {

// How a mission of the table is played.
enum class MissionKind {
    Chase,        // a getaway car to stay close to until the arrest
    Destination,  // a place to reach
    SpeedCapture,
    Helicopter,
    Boat,
};

// One row of the mission table: everything the offer panel, the mission level and the end
// scene of a mission number are built from. Places are in the test city; headings are yaw
// degrees (0 north, 90 east).
struct MissionDefinition {
    int number;
    MissionKind kind;
    std::string title;     // the offer panel's title
    std::string briefing;  // a line under it
    std::string target;    // the objective box's text while it runs
    bl::Color picture;     // the offer picture's colour
    // Where a car starts it (crime missions in the car); the motorbike starts at the bank.
    CityLayout::Spawn start;
    // The level: the getaway car's place and heading, or the place to reach.
    CityLayout::Spawn level;
    // The getaway car's own route (chase missions that do not take the scene's long route).
    std::vector<bl::Vector3> route;
    int routeStart = 0;  // the waypoint the getaway car drives to first
};

class MissionTable {
  public:
    static constexpr int kMissions = 25;
    // Every mission number, 0 to 24, in order.
    static std::span<const MissionDefinition> all();
    static const MissionDefinition& at(int number);
    // The bank, where the motorbike starts every crime mission.
    static CityLayout::Spawn bank();
    // The long loop the kidnap and smuggling getaway cars take.
    static std::vector<bl::Vector3> longRoute();
    // The cash every mission pays in free roam.
    static constexpr int kReward = 1000;
};

}  // namespace content
