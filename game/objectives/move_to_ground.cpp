/*
 * Casts a ray from just above the object, picks the closest hit that is not part of the object
 * itself, and moves there. Each early return leaves the position untouched.
 */
#include "game/objectives/move_to_ground.h"

#include <string>

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"

namespace game {

namespace {

// Climbs the parents, so colliders on children at any depth count as the prop's own.
bool isOwn(const bl::Collider& c, const bl::GameObject& self) {
    for (const bl::Transform* t = &c.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &self) return true;
    }
    return false;
}

}  // namespace

void MoveToGround::start() {
    if (setDownOnStart) SetPositionToGroundIfActive();
}

bool MoveToGround::SetPositionToGroundIfActive() {
    if (!gameObject().activeInHierarchy()) return false;
    bl::Transform& t = transform();
    // Starting 1 m up lets a prop sunk slightly into the ground still find the surface above its
    // origin.
    const bl::Vector3 from = t.position() + bl::Vector3::up();
    const bl::Vector3 way = (t.rotation() * Direction).normalized();
    // A normalized vector has length 1, or 0 for a zero Direction, which has nowhere to cast.
    if (way.sqrMagnitude() < 0.5f) return false;
    // A trigger (the sea, a car park's volume) is no ground; nor is the prop itself.
    const bl::RaycastHit* nearest = nullptr;
    const auto hits = bl::Physics::raycastAll(from, way, std::numeric_limits<float>::infinity(),
                                              bl::kAllLayers, bl::QueryTriggers::Ignore);
    for (const bl::RaycastHit& h : hits) {
        if (!h.collider || isOwn(*h.collider, gameObject())) continue;
        if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    if (!nearest) return false;
    bl::logInfo("Did hit ", std::to_string(nearest->distance));
    const bl::Vector3 to = nearest->point + Ofset;
    if (auto* body = getComponent<bl::Rigidbody>()) {
        body->setPosition(to);
    } else {
        t.setPosition(to);
    }
    return true;
}

}  // namespace game
