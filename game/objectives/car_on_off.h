#pragma once

#include "engine/core/component.h"

namespace game {

// A parked police car that is only there while the player is near: while the officer or the
// player's car stays in the zone the car is shown; when one of them leaves and nobody drives
// the car, it goes and its parking marker shows instead; driven away, the marker goes.
class CarOnOff : public bl::Component {
  public:
    bl::Ref<bl::GameObject> PlayerCar;
    bl::Ref<bl::GameObject> ParkingPoint;

    void onTriggerStay(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;
};

}  // namespace game
