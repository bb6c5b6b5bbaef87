/*
 * Orbits the camera round a target from the mouse axes. Init() takes the starting angles, rotation
 * and distance from the camera's present pose; each lateUpdate() then adds input to the desired
 * values, eases the current ones towards them, and places the camera from the resulting rotation
 * and distance. The rotation must be settled before the position, which is measured back along it.
 */
#include "game/frontend/camera_rotate.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "game/frontend/cam_rotation.h"
#include "game/frontend/orbit_math.h"

namespace game {

namespace {

constexpr float kStep = 0.02f;

}  // namespace

float CameraRotate::ClampAngle(float angle, float min, float max) {
    return CamRotation::ClampAngle(angle, min, max);
}

void CameraRotate::onEnable() {
    Init();
}

void CameraRotate::start() {
    Init();
}

void CameraRotate::Init() {
    bl::Transform& me = transform();
    // Init() runs from both onEnable() and start(); the second run finds the target made by the
    // first. Placed averageDistance ahead, it leaves the camera where it stands when targetOffset
    // is zero.
    if (!targetObject) {
        bl::GameObject& t = gameObject().world().createObject("Cam Target");
        t.transform().setPosition(me.position() + me.forward() * averageDistance);
        targetObject = &t;
    }
    currentDistance = desiredDistance = averageDistance;
    position = me.position();
    rotation = currentRotation = desiredRotation = me.rotation();
    xDeg = orbit::angleBetween(bl::Vector3::right(), me.right());
    yDeg = orbit::angleBetween(bl::Vector3::up(), me.up());
}

void CameraRotate::lateUpdate() {
    if (!targetObject) return;
    const bl::Input& input = engine().input();
    bl::Transform& me = transform();
    if (input.getMouseButton(2) && input.getKey(bl::Key::LeftAlt) &&
        input.getKey(bl::Key::LeftControl)) {
        // With zoomSpeed 40 one unit of mouse movement changes the distance by a tenth of itself.
        desiredDistance +=
            std::fabs(desiredDistance) * input.getAxis("Mouse Y") * -kStep * zoomSpeed * 0.125f;
    }
    xDeg += input.getAxis("Mouse X") * xSpeed * kStep;
    yDeg -= input.getAxis("Mouse Y") * ySpeed * kStep;
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    desiredRotation = bl::Quaternion::euler(yDeg, xDeg, 0);
    currentRotation = me.rotation();
    rotation = orbit::blend(currentRotation, desiredRotation, zoomDampening * kStep);
    me.setRotation(rotation);

    desiredDistance -=
        input.getAxis("Mouse ScrollWheel") * kStep * zoomSpeed * std::fabs(desiredDistance);
    // Clamped after both ways of zooming, so neither can pass the limits.
    desiredDistance = bl::mathf::clamp(desiredDistance, minDistance, maxDistance);
    currentDistance = bl::mathf::lerp(currentDistance, desiredDistance, zoomDampening * kStep);
    // The offset is subtracted, so a positive y lowers the camera.
    position = targetObject->transform().position() -
               (rotation * bl::Vector3::forward() * currentDistance + targetOffset);
    me.setPosition(position);
}

}  // namespace game
