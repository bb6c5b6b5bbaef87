#pragma once

#include <string>

#include "engine/core/game_object.h"

namespace game {

// What the scene gives the missions about one mission number: its offer panel, where a car
// starts it, and the words the HUD and the panels show. The rules of each mission (which
// vehicle, whether it ends in an arrest, whether its countdown runs) are the missions' own.
struct MissionRecord {
    bl::Ref<bl::GameObject> panel;       // the offer panel, hidden until offered
    bl::Ref<bl::GameObject> startPoint;  // where the car is put at the start; may be absent
    std::string title;                   // "BANK ROBBERY", as the panels show it
    std::string targetText;              // the objective box's text while it runs
};

}  // namespace game
