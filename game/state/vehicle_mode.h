#pragma once

namespace game {

// What the player is in. The gameplay controller keeps one of these; the four flags the
// scripts read (inCar, OnBike, InHelicopter, InBoat) are read from it.
enum class VehicleMode { OnFoot, Car, Motorbike, Helicopter, Boat };

}  // namespace game
