/*
 * Moves a vehicle to another object's pose, body first and then transform, so physics and scene
 * agree.
 */
#include "game/gameplay/place_at.h"

#include "engine/physics/rigid_body.h"

namespace game {

void placeAt(bl::GameObject& vehicle, const bl::GameObject& at) {
    // Both are copied before any write, in case `at` moves with the vehicle.
    const bl::Vector3 p = at.transform().position();
    const bl::Quaternion q = at.transform().rotation();
    if (auto* body = vehicle.getComponent<bl::Rigidbody>()) {
        body->setPosition(p);
        body->setRotation(q);
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    vehicle.transform().setPositionAndRotation(p, q);
}

}  // namespace game
