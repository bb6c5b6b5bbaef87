#pragma once

#include <array>

#include "content/city/city_layout.h"

namespace game {
class MissionResults;
}  // namespace game

namespace content {

struct GameplayBuild;

// The free-roam parking objectives: three rows of kerbside bays in different parts of the
// city, each with one target bay under a blue beacon (`ParkingComplete`), and the HUD's
// parking bar. Built with the missions, after the results' panels.
void buildParkingBays(GameplayBuild& b, game::MissionResults& results, bool drawn);

// The centre of each row's target bay on the road and the way a car parks in it (yaw
// degrees, 0 north).
struct ParkingBayPlace {
    bl::Vector3 centre;
    float yaw;
};
std::array<ParkingBayPlace, 3> parkingTargets();

}  // namespace content
