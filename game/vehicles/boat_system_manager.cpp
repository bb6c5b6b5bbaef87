/*
 * Registers the boat's shared instance on waking and, when switched on with weapons inactive, has
 * the gun shut them down.
 */
#include "game/vehicles/boat_system_manager.h"

#include "game/vehicles/gun_controller.h"

namespace game {

bl::Ref<BoatSystemManager> BoatSystemManager::Instance;

void BoatSystemManager::awake() {
    Instance = this;
}

void BoatSystemManager::onDestroy() {
    // A later instance that took over the slot keeps it.
    if (Instance == this) Instance.reset();
}

void BoatSystemManager::switchedOn() {
    if (!isWeaponsActive && gun) gun->DeactivateWeapons();
}

}  // namespace game
