#include "content/gameplay/gameplay_places.h"

namespace content {

namespace {

using bl::Quaternion;
using bl::Vector3;

// The avenue the player starts on: road 3, running north-south; the spawn lane is its east
// lane and the pavement of the block east of it begins at the road's edge.
float avenueEastKerb() {
    return CityLayout::roadCentre(3) + CityLayout::kRoadWidth * 0.5f;
}

float pavementTop() {
    return CityLayout::kPavementHeight;
}

}  // namespace

GameplayPlaces::Spawn GameplayPlaces::bikeSpawn() {
    const Vector3 car = carSpawn().position;
    return {{avenueEastKerb() - 1.3f, 0.2f, car.z + 11}, Quaternion::identity()};
}

GameplayPlaces::Spawn GameplayPlaces::officerStart() {
    // Facing up the pavement: the camera behind him has room, the car stands to his left and
    // the motorbike ahead of it.
    const Vector3 car = carSpawn().position;
    return {{avenueEastKerb() + 2.5f, pavementTop() + 0.05f, car.z - 2}, Quaternion::identity()};
}

GameplayPlaces::Spawn GameplayPlaces::parkingBay(int i) {
    const Vector3 car = carSpawn().position;
    // West lane, facing south, spaced a car and a half apart.
    return {{CityLayout::roadCentre(3) - 3.5f, 0.2f, car.z + 4 - 9.0f * static_cast<float>(i)},
            Quaternion::euler(0, 180, 0)};
}

GameplayPlaces::Spawn GameplayPlaces::petSpot(int i) {
    const Vector3 bike = bikeSpawn().position;
    return {
        {avenueEastKerb() + 2.5f, pavementTop() + 0.05f, bike.z + 8 + 3.0f * static_cast<float>(i)},
        Quaternion::euler(0, -90, 0)};
}

GameplayPlaces::Spawn GameplayPlaces::characterSpot(int i) {
    const Vector3 car = carSpawn().position;
    return {{avenueEastKerb() + 3, pavementTop() + 0.05f, car.z - 9 - 3.5f * static_cast<float>(i)},
            Quaternion::euler(0, -90, 0)};
}

GameplayPlaces::Spawn GameplayPlaces::parkedCar(int i) {
    const Vector3 bike = bikeSpawn().position;
    return {{CityLayout::roadCentre(3) - 5.4f, 0.2f, bike.z + 12 + 8.0f * static_cast<float>(i)},
            Quaternion::euler(0, 180, 0)};
}

GameplayPlaces::Spawn GameplayPlaces::roadworks() {
    const Vector3 bike = bikeSpawn().position;
    return {{CityLayout::roadCentre(3) + CityLayout::kRoadWidth * 0.25f, 0, bike.z + 55},
            Quaternion::identity()};
}

GameplayPlaces::Spawn GameplayPlaces::boatBerth(int i) {
    const Vector3 lo = CityLayout::harbourMin();
    return {{lo.x + 4, CityLayout::kWaterLevel, lo.z + 30 + 22.0f * static_cast<float>(i)},
            Quaternion::identity()};
}

}  // namespace content
