#include "game/objectives/car_on_off.h"

#include "engine/physics/collider.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"

namespace game {

namespace {

bool isPlayer(const bl::Collider& other) {
    const bl::GameObject& o = other.gameObject();
    const GameController* g = GameController::instance.get();
    return o.tag() == "Player" || o.tag() == "Character" ||
           (g && g->CharPlayer && &o == g->CharPlayer.get());
}

}  // namespace

void CarOnOff::onTriggerStay(bl::Collider& other) {
    if (PlayerCar && isPlayer(other)) PlayerCar->setActive(true);
}

void CarOnOff::onTriggerExit(bl::Collider& other) {
    // Only the player leaving counts: a passing traffic car must not take the car away while
    // the officer stands beside it.
    if (!PlayerCar || !isPlayer(other)) return;
    const auto* stats = PlayerCar->getComponent<PlayerStats>();
    if (stats && !stats->enabled()) {
        PlayerCar->setActive(false);
        if (ParkingPoint) ParkingPoint->setActive(true);
    } else if (ParkingPoint) {
        ParkingPoint->setActive(false);
    }
}

}  // namespace game
