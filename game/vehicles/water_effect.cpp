/*
 * Scrolls the surface texture and removes tagged objects that touch the sea. Solid contacts and
 * trigger entries arrive by separate callbacks, which each work out the object, its speed and the
 * point of entry, then share sink().
 */
#include "game/vehicles/water_effect.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

namespace game {

namespace {

// Anything with another tag, the player's vehicle included if tagged otherwise, is left alone by
// both callbacks.
bool sinks(const bl::GameObject& o) {
    return o.tag() == "Collapsable" || o.tag() == "Enemy";
}

}  // namespace

void WaterEffect::update() {
    if (!rend) return;
    const float t = static_cast<float>(engine().time().time());
    // The offset comes from total time, not a running sum: at 0.1 the texture shifts by its full
    // width every 10 s.
    rend->material().setTextureOffset("_MainTex", {t * scrollSpeed, 0});
}

void WaterEffect::sink(bl::GameObject& object, bl::Collider* collider, float speed,
                       bl::Vector3 at) {
    // With its collider off the object can pass through the surface during the 3 s before it is
    // destroyed.
    if (collider) collider->setEnabled(false);
    // A slow entry, at 10 or less, makes no splash but still sinks.
    if (speed > 10 && splashParticle) {
        bl::Random& random = engine().random();
        bl::GameObject& splash = splashParticle.instantiate(
            gameObject().world(), at,
            bl::Quaternion::euler(random.range(0.0f, 360.0f), random.range(0.0f, 360.0f),
                                  random.range(0.0f, 360.0f)));
        const float scale = random.range(0.5f, 1.25f);
        splash.transform().setLocalScale({scale, scale, scale});
    }
    gameObject().world().destroy(object, 3);
}

void WaterEffect::onCollisionEnter(const bl::Collision& collision) {
    bl::Transform* hit = collision.transform();
    if (!hit || !sinks(hit->gameObject())) return;
    // A collision without contact points falls back on the object's own position.
    const bl::Vector3 at =
        collision.contacts.empty() ? hit->position() : collision.contacts.front().point;
    sink(hit->gameObject(), collision.collider.get(), collision.relativeVelocity.magnitude(), at);
}

// While nobody sails, the sea is a trigger: what falls in still sinks.
void WaterEffect::onTriggerEnter(bl::Collider& other) {
    // A collider may belong to a child part, so the tag is read from, and the destruction applied
    // to, the object that owns the rigid body. Without a body the speed counts as 0, so there is
    // no splash.
    bl::Rigidbody* body = other.attachedRigidbody();
    bl::GameObject& object = body ? body->gameObject() : other.gameObject();
    if (!sinks(object)) return;
    const float speed = body ? body->velocity().magnitude() : 0;
    sink(object, &other, speed, other.transform().position());
}

}  // namespace game
