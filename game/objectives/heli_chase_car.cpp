/*
 * Tracks the damage to a fleeing car and ends the mission when it is wrecked. Collisions tagged as
 * bullets or missiles feed hit, which calls blowUp at the health threshold; that stages the wreck
 * and schedules Complete, which restores normal time and reports the result.
 */
#include "game/objectives/heli_chase_car.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/objectives/enemy_parent.h"
#include "game/state/show.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_controller.h"

namespace game {

void HeliChaseCar::start() {
    if (!game) game = GameController::instance;
    // Only a player already in the helicopter is moved to the start point.
    if (game && game->InHelicopter() && HeliTrans) placePlayerAtStart(*game, *HeliTrans);
}

void HeliChaseCar::onCollisionEnter(const bl::Collision& collision) {
    const bl::Transform* other = collision.transform();
    if (!other) return;
    const std::string& tag = other->gameObject().tag();
    if (tag == "Bullet") {
        hit(kBulletDamage);
    } else if (tag == "Missile") {
        hit(kMissileDamage);
    }
}

void HeliChaseCar::hit(int damage) {
    if (blownUp_) return;
    CarCurrentHealth -= damage;
    // From 100, four bullets leave 20 and the fifth leaves 0, which blows it up; so does the
    // fourth missile.
    if (CarCurrentHealth <= 1) blowUp();
}

void HeliChaseCar::blowUp() {
    blownUp_ = true;
    show(HudNavigation, false);
    show(Sprite, false);
    if (BoombBlast) BoombBlast->play();
    engine().time().setTimeScale(0.5f);
    // The wreck stops driving, and is thrown up and over.
    if (auto* driver = getComponent<bl::carphysics::CarAIDriver>()) driver->setEnabled(false);
    // Driver and controller are switched off before the forces, so they no longer steer the body
    // being thrown.
    if (auto* car = getComponent<bl::carphysics::CarController>()) car->setEnabled(false);
    if (EnemyCarRigidbody) {
        EnemyCarRigidbody->addForce({0, 650000, 0}, bl::ForceMode::Force);
        EnemyCarRigidbody->addTorque(bl::Vector3::right() * 100000, bl::ForceMode::Force);
    }
    show(OriginalBody, false);
    show(FireParticle, true);
    show(DestroyedBody, true);
    invoke("Complete", kCompleteSeconds, &HeliChaseCar::Complete);
    // This lifts health above the threshold again (0 becomes 100), so blownUp_, not health, marks
    // the wreck.
    CarCurrentHealth += 100;
}

void HeliChaseCar::Complete() {
    // Undoes the half speed set in blowUp, before the level is completed.
    engine().time().setTimeScale(1);
    if (results) {
        results->levelCompleted();
    } else {
        bl::logWarning("HeliChaseCar: no mission results to complete");
    }
}

}  // namespace game
