/*
 * Slows the player's vehicle in a bus stop's trigger volume and reports to the owner when it
 * stands still there, centred and parallel. onTriggerStay does the work: the first collider with a
 * rigid body in a physics step applies the general friction, then must pass the position test and
 * the heading and speed test before the harder braking. Entering and leaving only recolour the
 * cube, and do so for any collider, not just the player's.
 */
#include "game/objectives/bus_stop_area_script.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/objectives/bus_stop_script.h"

namespace game {

float BusStopAreaScript::headingError(float vehicleYaw, float bayYaw) {
    // A vehicle is parallel when its yaw is 90 degrees off the bay's. fmod keeps the sign, so yaw
    // 80 in a bay at 0 gives -10, shifted to 350.
    float theta = std::fmod(vehicleYaw - bayYaw - 90, 360.0f);
    if (theta < 0) theta += 360;
    return theta;
}

bool BusStopAreaScript::aligned(float theta) const {
    const float tol = angleDifferenceTolarance;
    // With a tolerance of 15 this accepts above 345, below 15, and between 165 and 195.
    return theta > 360 - tol || theta < tol || (theta > 180 - tol && theta < 180 + tol);
}

void BusStopAreaScript::awake() {
    if (bl::Transform* marker = transform().find("BusStopMarker"))
        BusStopMarker = &marker->gameObject();
    if (bl::Transform* cube = transform().find("Cube")) Cube = &cube->gameObject();
    mr_ = getComponent<bl::MeshRenderer>();
    disabled_ = true;
    showGuides(false);
}

void BusStopAreaScript::onEnable() {
    showGuides(true);
}

void BusStopAreaScript::onDisable() {
    showGuides(false);
}

void BusStopAreaScript::showGuides(bool shown) {
    for (const bl::Ref<bl::GameObject>& guide : Guides) {
        if (guide) guide->setActive(shown);
    }
}

void BusStopAreaScript::paint(bl::Color colour) {
    if (!Cube) return;
    if (auto* look = Cube->getComponent<bl::MeshRenderer>()) look->material().setColor(colour);
}

void BusStopAreaScript::onTriggerEnter(bl::Collider&) {
    paint(entercolor);
}

void BusStopAreaScript::onTriggerExit(bl::Collider&) {
    paint(exitcolor);
}

void BusStopAreaScript::onTriggerStay(bl::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    bl::Rigidbody* body = other.attachedRigidbody();
    if (!body) body = other.gameObject().getComponentInParent<bl::Rigidbody>();
    if (!body) return;
    // Once a physics step, whichever of the vehicle's colliders reported it.
    const auto step = static_cast<std::int64_t>(engine().time().fixedTime() * 1000 + 0.5);
    // The fixed time in whole milliseconds identifies the step; without this return a second
    // collider would apply the friction twice.
    if (step == countedStep_) return;
    countedStep_ = step;

    // The braking is on the ground plane: the vertical speed is the ground's and gravity's, and
    // a car resting on its wheels always shows a little of it.
    const bl::Vector3 was = body->velocity();
    bl::Vector3 flat{was.x, 0, was.z};
    flat = flat / (1 + areaFriction);
    body->setVelocity({flat.x, was.y, flat.z});
    const bl::Vector3 at = other.gameObject().transform().position();
    const bl::Vector3 bay = transform().position();
    if (std::fabs(at.x - bay.x) >= tolarance.x || std::fabs(at.z - bay.z) >= tolarance.y) {
        if (mr_) mr_->setEnabled(showOnEnter);
        return;
    }
    const float theta =
        headingError(body->transform().eulerAngles().y, transform().eulerAngles().y);
    // Taken after the area friction but before the harder braking, so 3.05 m/s reads 2.99 and
    // passes.
    const float v = flat.magnitude();
    if (!aligned(theta) || v >= maxSpeed) return;
    flat = flat / (1 + tolaranceAreaFriction);
    body->setVelocity({flat.x, was.y, flat.z});
    // Division only approaches zero, so the last crawl is cut off here.
    if (v < 0.001f) {
        body->setVelocity({0, was.y, 0});
        disabled_ = true;
        if (owner) owner->StopDetected(*this);
    }
}

}  // namespace game
