/*
 * Rewrites the label every frame with the speed's size, cut and not rounded: -42.9 shows 42. With
 * no active player vehicle it shows 0.
 */
#include "game/gameplay/car_speed_label.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

void CarSpeedLabel::update() {
    if (!label) return;
    const auto* car = bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
    const int kmh = car ? static_cast<int>(std::fabs(car->speed())) : 0;
    label->text = std::to_string(kmh);
}

}  // namespace game
