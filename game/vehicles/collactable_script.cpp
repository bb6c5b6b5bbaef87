/*
 * Finds the vehicle behind the collider that touched the pick-up, passes the amount and sound to
 * its tank or gun, and removes the pick-up.
 */
#include "game/vehicles/collactable_script.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/gun_controller.h"

namespace game {

void CollactableScript::onTriggerEnter(bl::Collider& other) {
    // Colliders may sit on child objects, so the tag and components are read from the object that
    // holds the rigidbody; a collider without one stands for itself.
    bl::Rigidbody* body = other.attachedRigidbody();
    bl::GameObject& vehicle = body ? body->gameObject() : other.gameObject();
    if (taken_ || vehicle.tag() != rulesOf(set).playerTag) return;
    taken_ = true;
    switch (collactableType) {
        case Type::Gasoline:
            if (auto* tank = vehicle.getComponent<Gasoline>())
                tank->Add_Gassoline(Amount, audioClip);
            break;
        case Type::AmmoMachinegun:
            if (auto* gun = vehicle.getComponent<GunController>()) {
                gun->Add_Ammo_MachineGun(Amount, audioClip);
            }
            break;
        case Type::AmmoMissile:
            if (auto* gun = vehicle.getComponent<GunController>())
                gun->Add_Ammo_Missile(Amount, audioClip);
            break;
    }
    // Reached even when the vehicle lacks the matching tank or gun, so the pick-up is used up
    // either way.
    gameObject().world().destroy(gameObject());
}

}  // namespace game
