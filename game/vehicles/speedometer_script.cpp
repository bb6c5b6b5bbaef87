/*
 * Maps the boat's share of its top speed linearly onto the needle's angle, leaving the needle
 * alone without a boat or a positive MaxSpeed.
 */
#include "game/vehicles/speedometer_script.h"

#include "engine/math/mathf.h"
#include "game/vehicles/boat_controller.h"

namespace game {

void SpeedometerScript::fixedUpdate() {
    const BoatController* sailed = boat ? boat.get() : BoatController::Instance.get();
    if (!sailed || sailed->MaxSpeed <= 0) return;
    const float share = bl::mathf::clamp01(sailed->CurrentSpeed() / sailed->MaxSpeed);
    // By default half speed gives 45 - 270 * 0.5 = -90 degrees.
    transform().setLocalEulerAngles({0, 0, minRotation + (maxRotation - minRotation) * share});
}

}  // namespace game
