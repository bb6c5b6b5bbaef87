#pragma once

#include "engine/core/component.h"

namespace game {

// Identity and parts of one boat; it has no behaviour of its own.
class BoatHandler : public bl::Component {
  public:
    bl::Ref<bl::GameObject> BlueEnterZone;
    bl::Ref<bl::GameObject> GetOutPositionOfBoat;
    bl::Ref<bl::GameObject> Smoke;
    int BoatId = 0;  // index of the boat's parking place
    bl::Ref<bl::GameObject> cameraFollowPoint;
    bl::Ref<bl::GameObject> OnExitCharactor;  // where the character is put down
    bl::Ref<bl::GameObject> Driver;
};

}  // namespace game
