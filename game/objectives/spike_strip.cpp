/*
 * Immobilises the vehicle carrying this component once something tagged "Enemy" enters its
 * trigger. Nothing here undoes the stop.
 */
#include "game/objectives/spike_strip.h"

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "packages/carphysics/car_controller.h"

namespace game {

namespace {

const bl::GameObject& bodyOf(const bl::Collider& c) {
    const bl::Rigidbody* body = c.attachedRigidbody();
    return body ? body->gameObject() : c.gameObject();
}

}  // namespace

void SpikeStrip::start() {
    bl::logInfo("Run");
}

void SpikeStrip::onTriggerEnter(bl::Collider& other) {
    stop(bodyOf(other));
    // The tag may sit on the body or on the child holding the collider, so both are tested, but a
    // shared object only once.
    if (&bodyOf(other) != &other.gameObject()) stop(other.gameObject());
}

void SpikeStrip::stop(const bl::GameObject& other) {
    if (other.tag() != "Enemy") return;
    // The parts switched off belong to this component's own object; the one that entered only
    // supplies the tag.
    if (auto* body = gameObject().getComponent<bl::Rigidbody>()) body->setIsKinematic(true);
    if (auto* car = gameObject().getComponent<bl::carphysics::CarController>()) {
        car->setEnabled(false);
    }
    bl::logInfo("Run");
}

}  // namespace game
