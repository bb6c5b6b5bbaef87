#include "game/objectives/enemy_parent.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"

namespace game {

void placePlayerAtStart(GameController& game, const bl::GameObject& at) {
    bl::GameObject* vehicle = game.InHelicopter() ? game.HelicopterModel.get()
                              : game.InBoat()     ? game.MyActiveBoat.get()
                                                  : nullptr;
    if (!vehicle) return;
    const bl::Vector3 p = at.transform().position();
    const bl::Quaternion q = at.transform().rotation();
    if (auto* body = vehicle->getComponent<bl::Rigidbody>()) {
        body->setPosition(p);
        body->setRotation(q);
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    vehicle->transform().setPositionAndRotation(p, q);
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
        if (unit) return false;
    }
    return true;
}

void EnemyParent::update() {
    if (onetime && allDestroyed()) {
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
