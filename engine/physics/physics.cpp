/*
 * Gives static access to the physics world of the engine that is current at the moment of the
 * call. Nothing is kept here: each function looks the world up afresh and passes its arguments on,
 * so checks of layers, distances and radii happen in PhysicsWorld.
 */
#include "engine/physics/physics.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"

namespace bl {

namespace {
// PhysicsWorld::of() adds a world to the engine when it has none, so even a plain gravity() call
// can create it.
PhysicsWorld& current() {
    return PhysicsWorld::of(Engine::current());
}
}  // namespace

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
    return current().raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    return current().raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggers triggers) {
    return current().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
    return current().overlapSphere(center, radius, layerMask, triggers);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    current().ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    return current().getIgnoreLayerCollision(a, b);
}

Vector3 Physics::gravity() {
    return current().gravity();
}

void Physics::setGravity(Vector3 g) {
    current().setGravity(g);
}

// Needed when a script moves a transform and queries it before the next step.
void Physics::syncTransforms() {
    current().syncTransforms();
}

}  // namespace bl
