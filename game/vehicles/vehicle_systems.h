#pragma once

namespace bl {
class GameObject;
}
class BoatHandler;

// Switches the scripts of the armed vehicles on when the player boards and off when he leaves:
// the helicopter's manager, flight controller, tank, gun and rotors, a boat's manager,
// controller, gun, tank and engine sound, and the radar of each.
class VehicleSystems {
  public:
    static void Helicopter(bl::GameObject& helicopter, bool on);
    static void Boat(BoatHandler& boat, bool on);
};
