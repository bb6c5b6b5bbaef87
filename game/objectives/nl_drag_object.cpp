/*
 * Lets the pointer pick up and carry a rigid body. Update runs as a small state machine: a ray hit
 * on this body leads to take, later frames place the body along the pointer's ray, and letting go
 * of the button leads to release. Take saves the gravity and constraint settings that release puts
 * back, so the two must stay paired.
 */
#include "game/objectives/nl_drag_object.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

namespace game {

bl::Ref<bl::Camera> Nl_DragObject::Cam;

namespace {

constexpr int kRightButton = 1;

}  // namespace

const bl::Camera* Nl_DragObject::camera() const {
    if (Cam) return Cam.get();
    return bl::Camera::main(gameObject().world());
}

void Nl_DragObject::take(bl::Rigidbody& body, float distance, bl::Vector3 at) {
    held_ = true;
    distanceZ = distance;
    // Keeps the grabbed point under the pointer: on the next frame an unmoved ray ends at the same
    // point, and adding this offset gives the body's old position, so it does not jump.
    offset = body.position() - at;
    hadGravity_ = body.useGravity();
    hadConstraints_ = body.constraints();
    body.setVelocity({});
    body.setAngularVelocity({});
    body.setUseGravity(false);
    body.setConstraints(bl::kFreezeRotation);
}

void Nl_DragObject::release(bl::Rigidbody& body) {
    held_ = false;
    body.setUseGravity(hadGravity_);
    body.setConstraints(hadConstraints_);
}

void Nl_DragObject::update() {
    const bl::Input& input = engine().input();
    const bool alt = input.getKey(bl::Key::LeftAlt);
    // Every loose prop carries this: nothing is looked up until a grab can start.
    if (!held_ && !(alt && input.getMouseButtonDown(kRightButton))) return;
    auto* body = getComponent<bl::Rigidbody>();
    const bl::Camera* eye = camera();
    if (!body || !eye) return;
    if (held_ && !input.getMouseButton(kRightButton)) {
        release(*body);
        return;
    }
    const bl::Ray ray = eye->screenPointToRay(input.mousePosition());
    if (!held_) {
        bl::RaycastHit hit;
        // Another body in front of the prop blocks the grab.
        if (!bl::Physics::raycast(ray, &hit) || hit.rigidbody.get() != body) return;
        take(*body, hit.distance, hit.point);
        return;
    }
    // Cleared every frame, or speed picked up from contacts would carry the prop away from the
    // pointer.
    body->setVelocity({});
    body->setPosition(ray.origin + ray.direction * distanceZ + offset);
    if (!alt) return;
    const float dt = engine().time().deltaTime();
    // A full axis over a 0.02 s frame turns the prop 2 degrees.
    const float yaw = input.getAxis("Horizontal") * kTurnDegreesPerSecond * dt;
    const float pitch = input.getAxis("Vertical") * kTurnDegreesPerSecond * dt;
    if (yaw == 0 && pitch == 0) return;
    body->setRotation(bl::Quaternion::euler(pitch, yaw, 0) * body->rotation());
}

}  // namespace game
