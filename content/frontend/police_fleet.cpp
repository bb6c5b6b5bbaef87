/*
 * Holds the garage's vehicles as one constant table, read by index, with its length beside it.
 */
#include "content/frontend/police_fleet.h"

namespace content {

using U = FleetVehicle::Unlock;

// Rows are filled by position, so keep the fields in the declared order. In the sport bike's row,
// U::Videos, 0, 3 means no price and three videos. The armour figure equals the health bar in
// every row. Adding a row in the middle shifts the indices that isMotorbike tests; append new
// ones.
const FleetVehicle kFleet[] = {
    {"PoliceCar", "PATROL CAR", bl::Color::hex(0x1d3f8f), 55, 60, 50, 40, 180, 60, 9.5f, 2,
     U::Owned, 0, 0},
    {"PoliceBike", "PATROL BIKE", bl::Color::hex(0xf2f4f7), 60, 35, 70, 45, 160, 35, 6.8f, 3,
     U::Coins, 3000, 0},
    {"PoliceSuv", "SUV UNIT", bl::Color::hex(0x111418), 58, 85, 45, 40, 175, 85, 10.2f, 2, U::Coins,
     6000, 0},
    {"PoliceBikeSport", "SPORT BIKE", bl::Color::hex(0x1b4fb8), 75, 40, 80, 55, 210, 40, 5.6f, 3,
     U::Videos, 0, 3},
    {"PoliceInterceptor", "INTERCEPTOR", bl::Color::hex(0xe8ecf2), 80, 65, 70, 60, 230, 65, 6.1f, 3,
     U::Gems, 150, 0},
    {"PoliceBikeTourer", "TOURER BIKE", bl::Color::hex(0x2b2f3a), 65, 55, 60, 50, 190, 55, 7.0f, 3,
     U::Coins, 9000, 0},
    {"PoliceSedan", "SEDAN UNIT", bl::Color::hex(0x24509e), 62, 70, 55, 45, 195, 70, 8.4f, 2,
     U::Coins, 12000, 0},
    {"PoliceMuscle", "MUSCLE CAR", bl::Color::hex(0x0d1f4a), 85, 60, 85, 65, 245, 60, 4.9f, 4,
     U::Gems, 300, 0},
    {"PoliceHatch", "HATCH UNIT", bl::Color::hex(0x3c6fd1), 50, 55, 65, 40, 170, 55, 8.9f, 2,
     U::Videos, 0, 5},
    {"PoliceRally", "RALLY UNIT", bl::Color::hex(0x2a6df4), 78, 62, 82, 70, 225, 62, 5.2f, 4,
     U::Coins, 20000, 0},
    {"PoliceTruck", "TACTICAL TRUCK", bl::Color::hex(0x1a1f29), 48, 100, 35, 35, 150, 100, 12.5f, 2,
     U::Gems, 500, 0},
    {"PoliceSupercar", "SUPERCAR", bl::Color::hex(0xf5f7fb), 100, 70, 100, 90, 310, 70, 3.1f, 5,
     U::Gems, 900, 0},
};

// Counted here because the header declares the array without a length; a new row is included by
// itself.
const std::size_t kFleetSize = sizeof kFleet / sizeof kFleet[0];

}  // namespace content
