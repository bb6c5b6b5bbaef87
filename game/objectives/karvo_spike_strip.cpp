/*
 * Flattens the tyres of a car tagged Enemy while they lie inside a box trigger, and refills those
 * of the active player vehicle when a repair by video is announced. Trigger stays drive the first
 * half: the collider is resolved to its car, whose wheel positions are tested against the box. The
 * event subscription made in start drives the second.
 */
#include "game/objectives/karvo_spike_strip.h"

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "game/state/keys.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_damage.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/car_wheel.h"

namespace game {

bl::Ref<Karvo_SpikeStrip> Karvo_SpikeStrip::instance;

namespace cp = bl::carphysics;

void Karvo_SpikeStrip::awake() {
    col = gameObject().getComponent<bl::BoxCollider>();
    if (col) col->setIsTrigger(true);
}

void Karvo_SpikeStrip::start() {
    instance = this;
    engine().store().setInt(Keys::damage, 0);
    GameplayEvents& board = GameplayEvents::of(engine());
    subscriptions_.on<CarRepaired>(board, board.carRepaired, [this](const CarRepaired& e) {
        if (e.byVideo) CarRepairAfterDemage();
    });
}

// The stored damage flag, zeroed in start, goes from 0 to 1 here; a value already above 0 is left
// alone.
void Karvo_SpikeStrip::onTriggerEnter(bl::Collider& other) {
    if (other.gameObject().tag() == "Player") return;
    bl::KeyValueStore& store = engine().store();
    if (store.getInt(Keys::damage) == 0) store.setInt(Keys::damage, 1);
}

void Karvo_SpikeStrip::onTriggerStay(bl::Collider& other) {
    if (!enabled()) return;
    // The touching collider may sit on a child, so both the rigid body's object and the collider's
    // own are checked for the tag.
    bl::GameObject& o =
        other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
    if (o.tag() != "Enemy" && other.gameObject().tag() != "Enemy") return;
    ForPlayerCar(o);
}

void Karvo_SpikeStrip::ForPlayerCar(bl::GameObject& object) {
    cp::CarController* car = object.getComponentInParent<cp::CarController>();
    if (!car || !col) return;
    const bl::Bounds strip = col->bounds();
    for (cp::CarWheel* wheel : car->wheels()) {
        // The wheel's position decides, so a car that only overlaps the strip with its bumper
        // keeps its tyres.
        if (!wheel || !strip.contains(wheel->position())) continue;
        wheel->deflate();
        if (cp::CarDamage* damage = car->damage()) {
            damage->deformingNow = true;
            damage->deformed = false;
            damage->repairNow = false;
            damage->repaired = false;
        }
    }
}

void Karvo_SpikeStrip::CarRepairAfterDemage() {
    cp::CarController* car = cp::CarPhysics::of(engine()).activePlayerVehicle();
    if (!car) return;
    for (cp::CarWheel* wheel : car->wheels()) {
        if (wheel) wheel->inflate();
    }
    if (cp::CarDamage* damage = car->damage()) {
        damage->repairNow = true;
        damage->repaired = true;
    }
}

}  // namespace game
