#include "packages/motorbike/bike_camera_hud.h"

#include <cmath>
#include <string>

#include "packages/motorbike/bike_controller.h"

namespace bl::motorbike {

void BikeCameraHud::update() {
    if (!bike) return;
    BikeSpeed = static_cast<int>(bike->speed());
    if (speedText) speedText->text = std::to_string(std::abs(BikeSpeed));
}

}  // namespace bl::motorbike
