#pragma once

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace game {

// A staged shot's camera move: each time its object is shown it glides from `from` to `to`
// (world positions) over `seconds` of game time, easing in and out, always looking at `focus`.
class CameraDolly : public bl::Component {
  public:
    bl::Vector3 from;
    bl::Vector3 to;
    bl::Vector3 focus;
    float seconds = 7;

    void onEnable() override;
    void update() override;

  private:
    void place();
    float elapsed_ = 0;
};

}  // namespace game

// Scripts outside namespace game name these unqualified.
using game::CameraDolly;
