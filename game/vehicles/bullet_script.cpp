/*
 * Turns a bullet's contact into effects and damage, then removes the bullet. Water is handled in
 * both the trigger and the collision callback, as the sea can be met either way. Other contacts
 * are filtered by tag, and a bullet touching something unlisted carries on until its lifetime
 * ends.
 */
#include "game/vehicles/bullet_script.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/weapon_effects.h"

namespace game {

void BulletScript::start() {
    // Scheduled up front, so a bullet that hits nothing still goes away.
    gameObject().world().destroy(gameObject(), 3);
}

void BulletScript::onTriggerEnter(bl::Collider& other) {
    // The sea is a trigger while no one sails: a boat's bullet still splashes into it.
    if (set == WeaponSet::Boat && other.gameObject().tag() == "Water") {
        WeaponEffects::Splash(waterSplashPrefab, gameObject().world(),
                              transform().position() + bl::Vector3{0, 1, 0}, 0.15f);
        gameObject().world().destroy(gameObject());
    }
}

void BulletScript::onCollisionEnter(const bl::Collision& collision) {
    bl::Transform* hitTransform = collision.transform();
    if (!hitTransform) return;
    bl::GameObject& hit = hitTransform->gameObject();
    const std::string& tag = hit.tag();
    bl::World& world = gameObject().world();
    const bl::Vector3 at = transform().position();
    if (set == WeaponSet::Boat && tag == "Water") {
        WeaponEffects::Splash(waterSplashPrefab, world, at + bl::Vector3{0, 1, 0}, 0.15f);
        world.destroy(gameObject());
        return;
    }
    // Buildings stop only the helicopter's bullets; a boat's bullet neither bursts on one nor is
    // removed by it.
    const bool counts = tag == "Ground" || tag == "Enemy" || tag == "Collapsable" ||
                        (set == WeaponSet::Helicopter && tag == "Buildings");
    if (!counts) return;
    // The boat's bursts tilt by a random angle between 0 and -180 degrees, while the helicopter's
    // always use -90.
    const float pitch =
        set == WeaponSet::Boat ? -static_cast<float>(engine().random().range(0, 180)) : -90.0f;
    WeaponEffects::Explode(explosionPrefab, world, at, bl::Quaternion::euler(pitch, 0, 0));
    if (tag == "Collapsable") {
        if (auto* body = hit.getComponent<bl::Rigidbody>()) {
            WeaponEffects::KnockLoose(*body, 10, at, 1, 1);
        }
    }
    if (tag == "Enemy") {
        // The tagged object may be a child part, so the unit is looked for up the hierarchy.
        if (auto* enemy = hit.getComponentInParent<EnemyAI>()) enemy->GetDamage(DamagePower);
    }
    world.destroy(gameObject());
}

}  // namespace game
