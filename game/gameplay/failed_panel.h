#pragma once

#include "engine/core/component.h"

namespace game {

class MissionResults;

// On the failed panel: each time it opens it says what failed, the mission or the car.
class FailedPanel : public bl::Component {
  public:
    bl::Ref<MissionResults> results;
    void onEnable() override;
};

}  // namespace game
