#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game {

// The objective box at the top left: what the player is to do. While a mission's box shows
// (its red overlay, `missionBox`), the box reads the mission's target; otherwise the roaming
// line. It follows the mission box rather than each way a mission starts or ends, so a kind
// of mission brought later needs nothing of its own here.
class ObjectiveBox : public bl::Component {
  public:
    bl::Ref<bl::Text> text;
    bl::Ref<bl::GameObject> missionBox;
    bl::Ref<bl::Text> missionTarget;
    std::string roaming = "Patrol the city";
    // Other boxes laid over the line while they show (the parking bar): the line hides under
    // them too.
    std::vector<bl::Ref<bl::GameObject>> covers;

    void update() override;
};

}  // namespace game
