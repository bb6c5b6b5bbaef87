#pragma once

#include "content/city/city_layout.h"

namespace content {

// Where the gameplay scene puts things in the test city: the officer and his vehicles by the
// kerb of the central avenue, the pets and spare officers on its pavement, the helicopter on
// the helipad and the boats along the harbour's quay. All derived from CityLayout.
class GameplayPlaces {
  public:
    using Spawn = CityLayout::Spawn;

    // The car in the avenue's east lane; the motorbike ahead of it by the kerb, out of its way.
    static Spawn carSpawn() { return CityLayout::carSpawn(); }
    static Spawn bikeSpawn();
    // On the pavement beside the car, facing north with the motorbike ahead.
    static Spawn officerStart();
    // Kerbside bays along the avenue south and north of the spawn points, for the vehicles
    // that wait there; bay 0 is the locked car's.
    static Spawn parkingBay(int i);
    // The pavement spots of the street pets and the spare officers.
    static Spawn petSpot(int i);
    static Spawn characterSpot(int i);
    // Parked civilian cars along the avenue's west kerb.
    static Spawn parkedCar(int i);
    // Roadworks closing the avenue's east lane up ahead, before the junction.
    static Spawn roadworks();
    static Spawn helipad() { return CityLayout::helicopterSpawn(); }
    // Berth i along the harbour's west quay: the boat's pose on the water.
    static Spawn boatBerth(int i);
    static constexpr int kBoats = 4;
};

}  // namespace content
