#pragma once

#include "engine/core/component.h"
#include "game/state/gameplay_events.h"

namespace game {

class BoatHandler;

// Switches the scripts of the armed vehicles on when the player boards and off when he leaves:
// the helicopter's manager, flight controller, tank, gun and rotors, a boat's manager,
// controller, gun, tank and engine sound, and the radar of each. It hears the boarding and
// leaving on the scene's board of gameplay events.
class VehicleSystems : public bl::Component {
  public:
    static void Helicopter(bl::GameObject& helicopter, bool on);
    static void Boat(BoatHandler& boat, bool on);

    void awake() override;

  private:
    void switched(VehicleMode mode, bl::GameObject* vehicle, bool on);
    EventSubscriptions subscriptions_;
};

}  // namespace game
