/*
 * Turns time spent by the player's vehicle in a trigger into an arrest, with a second route for a
 * car that meets an Enemy object. Stays add time and fill the meter until arrest is called
 * directly; a road block freezes the car, fills the meter at once and calls arrest after a delay.
 * Both routes share arrest, which ends the mission and lets the car move again.
 */
#include "game/objectives/parking_andchasing.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/crime_missions.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_cut_scenes.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_controller.h"
#include "packages/minimap/minimap_route.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

bl::Rigidbody* bodyOf(bl::GameObject* o) {
    return o ? o->getComponent<bl::Rigidbody>() : nullptr;
}

}  // namespace

bool ParkingAndchasing::isPlayerBody(const bl::Collider& other) {
    if (other.isTrigger()) return false;
    const bl::Rigidbody* body = other.attachedRigidbody();
    const bl::GameObject& o = body ? body->gameObject() : other.gameObject();
    return o.compareTag("Player") || o.compareTag("MotorCycle");
}

bl::Color ParkingAndchasing::colourAt(float f) {
    // At exactly a third or two thirds the later colour wins.
    if (f >= 0.66f) return {0, 1, 0, 1};
    // A fill of 0.5 fails the test above and passes this one, so it is yellow.
    if (f >= 0.33f) return {1, 0.92156863f, 0.015686275f, 1};
    return {1, 0, 0, 1};
}

void ParkingAndchasing::color() {
    if (!missions || !missions->Arrest) return;
    const bl::Color c = colourAt(missions->Arrest->fillAmount());
    missions->Arrest->color = c;
    if (missions->Logo) missions->Logo->color = c;
}

void ParkingAndchasing::onEnable() {
    if (!WayPoint) return;
    if (auto* driver = WayPoint->getComponent<cp::CarAIDriver>()) {
        // Written on each enabling, so a car switched on again has its driver set back to
        // CurrentIndex.
        driver->currentWaypointIndex = CurrentIndex;
    }
}

void ParkingAndchasing::start() {
    EnemyCarEnter = true;
}

void ParkingAndchasing::onTriggerEnter(bl::Collider& other) {
    // The flag is false until start has run, so contacts before that are not taken for a road
    // block.
    if (other.gameObject().compareTag("Enemy") && EnemyCarEnter) {
        roadBlock();
        return;
    }
    if (isPlayerBody(other)) {
        Complete = true;
        // Plays the sound once, until the exit handler raises the flag again.
        if (StopCarSound) {
            if (missions && missions->StopCar) missions->StopCar->play();
            StopCarSound = false;
        }
    }
}

void ParkingAndchasing::onCollisionEnter(const bl::Collision& collision) {
    const bl::GameObject* other = collision.gameObject.get();
    if (other && other->compareTag("Enemy") && EnemyCarEnter) roadBlock();
}

void ParkingAndchasing::roadBlock() {
    // Cleared first, so a trigger and a collision from one crash schedule a single arrest.
    EnemyCarEnter = false;
    // A kinematic body ignores forces and the disabled controller stops driving; arrest undoes
    // both.
    if (bl::Rigidbody* body = bodyOf(WayPoint.get())) body->setIsKinematic(true);
    if (WayPoint) {
        if (auto* car = WayPoint->getComponent<cp::CarController>()) car->setEnabled(false);
    }
    if (missions && missions->Arrest) missions->Arrest->setFillAmount(1);
    invoke("Arrest", kRoadBlockArrestSeconds, &ParkingAndchasing::arrest);
}

void ParkingAndchasing::onTriggerStay(bl::Collider& other) {
    if (!isPlayerBody(other)) return;
    // One count per physics step, whichever of the car's colliders reported it.
    const std::int64_t step = static_cast<std::int64_t>(engine().time().fixedTime() * 1000 + 0.5);
    // Fixed time in rounded milliseconds identifies the step: 1.02 s gives 1020, and a second
    // collider reporting in that step finds it already counted.
    if (step == countedStep_) return;
    countedStep_ = step;
    timeInsideTrigger_ += engine().time().deltaTime();
    color();
    if (missions && missions->Arrest) {
        // With the default 10 s, 5 s inside shows a half-full meter.
        missions->Arrest->setFillAmount(timeInsideTrigger_ / requiredTime);
    }
    // Complete drops after an arrest and rises on the next entry, so staying inside cannot trigger
    // another one.
    if (Complete && timeInsideTrigger_ >= requiredTime) {
        arrest();
        timeInsideTrigger_ = 0;
        Complete = false;
        if (missions && missions->Arrest) missions->Arrest->setFillAmount(0);
        bl::logError("Complete");
    }
}

void ParkingAndchasing::onTriggerExit(bl::Collider& other) {
    const bl::Rigidbody* body = other.attachedRigidbody();
    const bl::GameObject& o = body ? body->gameObject() : other.gameObject();
    // The tag is read from the rigid body's object, since the leaving collider may be a child
    // part.
    if (!other.isTrigger() && o.compareTag("Player")) StopCarSound = true;
}

void ParkingAndchasing::arrest() {
    if (cutScenes) cutScenes->CutScenesOn();
    if (game) {
        if (game->Route) game->Route->stopRoute();
        game->PlayingMission = false;
    }
    if (bl::Rigidbody* body = bodyOf(WayPoint.get())) body->setIsKinematic(false);
    if (WayPoint) {
        if (auto* car = WayPoint->getComponent<cp::CarController>()) car->setEnabled(true);
    }
}

}  // namespace game
