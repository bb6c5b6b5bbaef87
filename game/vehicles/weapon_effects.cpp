/*
 * Spawns effect copies from templates, skipping empty ones, and turns bodies into loose wreckage
 * that is removed after a delay.
 */
#include "game/vehicles/weapon_effects.h"

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/template.h"

namespace game {

void WeaponEffects::Explode(const bl::Template& effect, bl::World& world, bl::Vector3 at,
                            bl::Quaternion rotation) {
    if (effect) effect.instantiate(world, at, rotation);
}

// The scale replaces the copy's own local scale on all three axes rather than multiplying it.
void WeaponEffects::Splash(const bl::Template& effect, bl::World& world, bl::Vector3 at,
                           float scale) {
    if (!effect) return;
    bl::GameObject& splash = effect.instantiate(world, at, bl::Quaternion::identity());
    splash.transform().setLocalScale({scale, scale, scale});
}

void WeaponEffects::KnockLoose(bl::Rigidbody& body, float force, bl::Vector3 at, float radius,
                               float upwards) {
    // This must come before the explosion force, because a kinematic body doesn't respond to
    // forces.
    body.setIsKinematic(false);
    body.setUseGravity(true);
    body.addExplosionForce(force, at, radius, upwards);
    body.gameObject().world().destroy(body.gameObject(), 10);
}

}  // namespace game
