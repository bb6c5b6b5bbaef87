/*
 * Advances a rotor's angle each frame by its speed and writes it to the transform and, if one is
 * set, to a material property. The speed comes from setRotarSpeed, which the flight controller
 * calls whenever engine force changes.
 */
#include "game/vehicles/heli_rotor_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/mathf.h"
#include "engine/time/time.h"

namespace game {

void HeliRotorController::setRotarSpeed(float degreesPerSecond) {
    // A negative speed becomes 0; direction comes from InverceRotate alone.
    rotarSpeed_ = bl::mathf::clamp(degreesPerSecond, 0, 3000);
}

void HeliRotorController::start() {
    OriginalRotate = transform().localEulerAngles();
    if (drawnBy && !angleProperty.empty())
        drawnBy->material().setFloat(angleProperty, rotateDegree);
}

void HeliRotorController::update() {
    const float step = rotarSpeed_ * engine().time().deltaTime();
    // Wrapping keeps the float small and precise over a long flight. fmod keeps the sign, so a
    // reversed rotor runs from 0 down towards -360.
    rotateDegree = std::fmod(rotateDegree + (InverceRotate ? -step : step), 360.0f);
    // Starting from the saved angles keeps the other two axes at their initial tilt; the spun axis
    // is overwritten.
    bl::Vector3 angles = OriginalRotate;
    switch (RotateAxis) {
        case Axis::X:
            angles.x = rotateDegree;
            break;
        case Axis::Y:
            angles.y = rotateDegree;
            break;
        case Axis::Z:
            angles.z = rotateDegree;
            break;
    }
    transform().setLocalEulerAngles(angles);
    if (drawnBy && !angleProperty.empty())
        drawnBy->material().setFloat(angleProperty, rotateDegree);
}

}  // namespace game
