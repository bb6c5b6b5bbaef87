/*
 * Drives a gate's animator flag from the vehicles entering and leaving a trigger.
 */
#include "game/objectives/security.h"

#include "engine/physics/collider.h"
#include "engine/render/animator.h"

namespace game {

namespace {

bool opensFor(const bl::Collider& other) {
    // The tag is read from the collider's own object, not from the body it is attached to.
    const std::string& tag = other.gameObject().tag();
    return tag == "Player" || tag == "MotorCycle";
}

}  // namespace

void Security::onTriggerEnter(bl::Collider& other) {
    if (gate && opensFor(other)) gate->setBool("security", true);
}

void Security::onTriggerExit(bl::Collider& other) {
    if (gate && opensFor(other)) gate->setBool("security", false);
}

}  // namespace game
