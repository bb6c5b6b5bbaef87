/*
 * Runs a mission against a group of units: start places the player's vehicle and activates the
 * units, then update polls until none is left and completes the level, showing a marker meanwhile.
 */
#include "game/objectives/enemy_parent.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/place_at.h"

namespace game {

void placePlayerAtStart(GameController& game, const bl::GameObject& at) {
    bl::GameObject* vehicle = game.InHelicopter() ? game.HelicopterModel.get()
                              : game.InBoat()     ? game.MyActiveBoat.get()
                                                  : nullptr;
    // Null when the player is in neither craft, so nothing moves.
    if (vehicle) placeAt(*vehicle, at);
}

void EnemyParent::start() {
    if (!game) game = GameController::instance;
    if (game && HeliTrans) placePlayerAtStart(*game, *HeliTrans);
    for (const bl::Ref<bl::GameObject>& unit : EnemysTank) {
        if (unit) unit->setActive(true);
    }
}

bool EnemyParent::allDestroyed() const {
    for (const bl::Ref<bl::GameObject>& unit : EnemysTank) {
        // A reference tests false once its object is destroyed; a merely inactive unit still
        // counts as standing. An empty list gives true, completing the level on the first update.
        if (unit) return false;
    }
    return true;
}

void EnemyParent::update() {
    if (onetime && allDestroyed()) {
        // Cleared before reporting, so later frames cannot complete the level again.
        onetime = false;
        if (results) {
            results->levelCompleted();
        } else {
            bl::logWarning("EnemyParent: no mission results to complete");
        }
    }
    if (!onetime) return;
    for (const bl::Ref<bl::GameObject>& marker : TankHud) {
        if (marker) {
            marker->setActive(true);
            return;
        }
    }
    if (!hudGone_) bl::logInfo("NO HUD");
    hudGone_ = true;
}

}  // namespace game
