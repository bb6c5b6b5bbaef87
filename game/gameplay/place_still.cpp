/*
 * Teleports an object to another's pose through both its rigid body and its transform, leaving it
 * motionless.
 */
#include "game/gameplay/place_still.h"

#include "engine/physics/rigid_body.h"

namespace game {

void placeStill(bl::GameObject& thing, const bl::GameObject& at) {
    // Read up front, since `at` could be attached to `thing`.
    const bl::Vector3 p = at.transform().position();
    const bl::Quaternion q = at.transform().rotation();
    if (auto* body = thing.getComponent<bl::Rigidbody>()) {
        body->setPosition(p);
        body->setRotation(q);
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    thing.transform().setPositionAndRotation(p, q);
}

}  // namespace game
