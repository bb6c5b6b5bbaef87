/*
 * Recognises the player's car by the tag of the rigid body a collider belongs to.
 */
#include "game/objectives/player_car_entered.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace game {

bool playerCarEntered(const bl::Collider& other) {
    const bl::Rigidbody* body = other.attachedRigidbody();
    if (!body || body->gameObject().tag() != "Player") return false;
    // A trigger on a child object is refused; a trigger on the body's own object still counts.
    return !(other.isTrigger() && &other.gameObject() != &body->gameObject());
}

}  // namespace game
