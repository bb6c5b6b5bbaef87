/*
 * Copies the ridden bike's speed to the HUD each frame and passes button presses and updates on to
 * the hooks; without hooks the buttons do nothing.
 */
#include "packages/motorbike/bike_camera_hud.h"

#include <cstdlib>
#include <string>

#include "engine/ui/text.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_hud_hooks.h"

namespace bl::motorbike {

BikeCameraHud::BikeCameraHud() = default;
BikeCameraHud::~BikeCameraHud() = default;

void BikeCameraHud::jump() {
    if (hooks) hooks->jumpPressed(*this);
}

void BikeCameraHud::resetBike() {
    if (hooks) hooks->resetPressed(*this);
}

void BikeCameraHud::update() {
    const BikeController* ridden = bike.get();
    // Cut toward zero: 9.9 km/h reads 9, -3.5 reads -3.
    BikeSpeed = ridden ? static_cast<int>(ridden->speed()) : 0;
    if (Text* t = speedText.get()) t->text = std::to_string(std::abs(BikeSpeed));
    // Called last, so the hooks see this frame's BikeSpeed and can overwrite the text.
    if (hooks) hooks->updated(*this);
}

}  // namespace bl::motorbike
