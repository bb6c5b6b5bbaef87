/*
 * Switches a group of vehicles on and off as the player enters and leaves an area. Both callbacks
 * filter through counts, and Onetime_ makes them alternate: an entry acts only while the area is
 * asleep, an exit only while it is awake.
 */
#include "game/objectives/trigger_for_vehicles.h"

#include "engine/physics/collider.h"
#include "game/gameplay/game_controller.h"
#include "packages/carphysics/car_controller.h"

namespace game {

bool TriggerForVehicles::counts(const bl::Collider& other) {
    if (other.isTrigger()) return false;
    const bl::GameObject& o = other.gameObject();
    const GameController* g = GameController::instance.get();
    // The officer is also matched by identity, so he counts even under another tag.
    if (o.tag() == "Character" || (g && g->CharPlayer && &o == g->CharPlayer.get())) return true;
    if (o.tag() != "Player") return false;
    const auto* car = o.getComponentInParent<bl::carphysics::CarController>();
    // A car whose controller is missing or disabled does not count, even when it is tagged
    // "Player".
    return car && car->isActiveAndEnabled();
}

void TriggerForVehicles::onTriggerEnter(bl::Collider& other) {
    if (Onetime_ || !counts(other)) return;
    for (const bl::Ref<bl::GameObject>& v : Vehicles) {
        if (v) v->setActive(true);
    }
    Onetime_ = true;
}

void TriggerForVehicles::onTriggerExit(bl::Collider& other) {
    if (!Onetime_ || !counts(other)) return;
    for (const bl::Ref<bl::GameObject>& v : Vehicles) {
        if (!v) continue;
        const auto* car = v->getComponent<bl::carphysics::CarController>();
        // The car being driven stays.
        if (car && car->isActiveAndEnabled() && car->canControl) continue;
        v->setActive(false);
    }
    // The area is asleep again, so the next counted entry can wake it.
    Onetime_ = false;
}

}  // namespace game
