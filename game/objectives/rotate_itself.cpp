/*
 * Turns an object towards the player at fixed intervals, through a repeating call instead of a
 * frame update. The trigger callbacks keep a list of the player's colliders inside the volume, and
 * Turn leaves the rotation alone while that list holds a live one.
 */
#include "game/objectives/rotate_itself.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/gameplay/game_controller.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

bl::Ref<RotateItself> RotateItself::instance;

void RotateItself::start() {
    instance = this;
    if (!game) game = GameController::instance;
    invokeRepeating("Turn", 0, updateInterval, &RotateItself::Turn);
}

void RotateItself::onDestroy() {
    // Only the current holder clears the shared reference, so destroying an older head leaves a
    // newer one in place.
    if (instance == this) instance.reset();
}

void RotateItself::onTriggerEnter(bl::Collider& other) {
    if (other.gameObject().compareTag("Player")) inside_.emplace_back(&other);
}

void RotateItself::onTriggerExit(bl::Collider& other) {
    std::erase(inside_, bl::Ref<bl::Collider>(&other));
}

// Prunes the list before answering; otherwise a collider that vanished inside would hold the head
// still for good.
bool RotateItself::carInside() {
    // A collider switched off or destroyed ends its contact without an exit.
    std::erase_if(inside_, [](const bl::Ref<bl::Collider>& c) {
        return !c || !c->enabled() || !c->gameObject().activeInHierarchy();
    });
    return !inside_.empty();
}

void RotateItself::Turn() {
    if (carInside() || !game) return;
    const bl::GameObject* facing = nullptr;
    if (game->inCar()) {
        const bl::carphysics::CarController* car =
            bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
        if (car) facing = &car->gameObject();
    } else {
        facing = game->TpsCam.get();
    }
    if (!facing) return;
    bl::Vector3 to = facing->transform().position() - transform().position();
    // Dropping the height difference keeps the head level, whatever the height of its target.
    to.y = 0;
    // Within a thousandth of a unit on the plane there is no usable direction, so the old rotation
    // stays.
    if (to.sqrMagnitude() < 1e-6f) return;
    transform().setRotation(bl::Quaternion::lookRotation(to.normalized()));
}

}  // namespace game
