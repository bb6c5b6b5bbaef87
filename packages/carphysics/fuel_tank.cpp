/*
 * Drains fuel in proportion to engine revolutions and kills the engine when none is left;
 * fillFraction() compares the rest with the amount held at start.
 */
#include "packages/carphysics/fuel_tank.h"

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_controller.h"

namespace bl::carphysics {

void FuelTank::start() {
    initialCapacity_ = capacity;
}

float FuelTank::fillFraction() const {
    if (initialCapacity_ <= 0) return 0;
    return mathf::clamp01(capacity / initialCapacity_);
}

void FuelTank::update() {
    CarController* car = gameObject().getComponentInParent<CarController>();
    if (!car || !car->engineRunning) return;
    const float dt = engine().time().deltaTime();
    // At 3000 revolutions and consumption 20 this takes 3 units a second, so 60 last 20 seconds.
    capacity -= car->engineRPM() * consumption * 0.05f * dt / 1000.0f;
    if (capacity <= 0) {
        capacity = 0;
        car->killEngine();
    }
}

}  // namespace bl::carphysics
