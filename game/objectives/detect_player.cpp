/*
 * Offers a parked car to the player while the driven one is near, and carries out the swap. Every
 * undriven, unlocked car searches around itself in fixedUpdate and calls offer or withdraw, which
 * keep otherPlayerCar, the button and the controller's shiftingCar in step. Events from the
 * gameplay board set and clear Equiped, and a swap request naming this car runs carShift. That
 * parks the old car first, then brings this one to life and repoints the shared references.
 */
#include "game/objectives/detect_player.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/character/char_stats.h"
#include "game/character/health_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/helicopter_follow.h"
#include "game/services/analytics.h"
#include "game/state/show.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/minimap/minimap_route.h"

namespace cp = bl::carphysics;

namespace game {

bl::Ref<detectPlayer> detectPlayer::instance;

void detectPlayer::start() {
    instance = this;
    // References assigned beforehand are kept. The camera comes after playerStats because it is
    // read from it.
    if (!game) game = GameController::instance;
    if (!_CarController) _CarController = getComponent<cp::CarController>();
    if (!playerStats) playerStats = getComponent<PlayerStats>();
    if (!Camera && playerStats) Camera = playerStats->Camera;
    GameplayEvents& board = GameplayEvents::of(engine());
    // The handlers hold a reference they can test, so an event arriving after this component is
    // gone does nothing.
    bl::Ref<detectPlayer> self(this);
    subscriptions_.on<VehicleBoarded>(board, board.vehicleBoarded, [self](const VehicleBoarded& e) {
        if (self && e.mode == VehicleMode::Car && e.vehicle.get() == &self->gameObject())
            self->Equiped = true;
    });
    subscriptions_.on<VehicleLeft>(board, board.vehicleLeft, [self](const VehicleLeft& e) {
        if (self && e.mode == VehicleMode::Car && e.vehicle.get() == &self->gameObject())
            self->Equiped = false;
    });
    subscriptions_.on<CarSwapAsked>(board, board.carSwapAsked, [self](const CarSwapAsked& e) {
        if (self && e.car.get() == &self->gameObject()) self->carShift();
    });
}

void detectPlayer::fixedUpdate() {
    bl::GameObject* driven = nullptr;
    if (!Equiped && !(playerStats && playerStats->Lock)) {
        for (bl::Collider* c : bl::Physics::overlapSphere(transform().position(), kSwapRadius)) {
            if (!c || c->isTrigger()) continue;
            bl::GameObject& o = c->gameObject();
            auto* swap = o.getComponent<detectPlayer>();
            // The sphere also catches this car's own colliders and other parked cars; only another
            // car marked Equiped counts.
            if (&o != &gameObject() && swap && swap->Equiped &&
                o.getComponent<cp::CarController>()) {
                driven = &o;
                break;
            }
        }
    }
    if (driven) {
        offer(*driven);
    } else if (otherPlayerCar) {
        // Runs once per offer, since withdraw clears otherPlayerCar. It also ends an offer when
        // this car gets locked or boarded.
        withdraw();
    }
}

void detectPlayer::offer(bl::GameObject& driven) {
    if (game) game->shiftingCar = &gameObject();
    otherPlayerCar = &driven;
    show(shiftBtn, true);
}

void detectPlayer::withdraw() {
    show(shiftBtn, false);
    // Another parked car may have put itself in this slot since, and its offer must survive.
    if (game && game->shiftingCar.get() == &gameObject()) game->shiftingCar = nullptr;
    otherPlayerCar = nullptr;
}

void detectPlayer::carShift() {
    bl::GameObject* old = otherPlayerCar.get();
    // Needs a standing offer: with otherPlayerCar empty, the request is dropped before anything
    // changes.
    if (!old || !_CarController || !playerStats) return;
    auto* oldSwap = old->getComponent<detectPlayer>();
    auto* oldCar = old->getComponent<cp::CarController>();
    auto* oldStats = old->getComponent<PlayerStats>();
    // The two flags move together so that only one car counts as driven. From the next physics
    // step the old car can offer itself in turn, if it is unlocked and within range.
    Equiped = true;
    if (oldSwap) oldSwap->Equiped = false;

    // The old car stays behind, parked, to be entered on foot again.
    if (oldCar) {
        oldCar->canControl = false;
        oldCar->killEngine();
        oldCar->setEnabled(false);
    }
    if (oldStats) {
        show(oldStats->CarSoundPrefab, false);
        show(oldStats->FreeCarCanvas, true);
        show(oldStats->BlueEnterZone, true);
        oldStats->camShake = false;
        oldStats->IsRayCasting = false;
        oldStats->currentDrag = 10;  // it rolls to a stop
        oldStats->setEnabled(false);
    }
    show(shiftBtn, false);

    cp::CarController& car = *_CarController;
    PlayerStats& stats = *playerStats;
    car.setEnabled(true);
    stats.setEnabled(true);
    // Points the officer's stats at the car now driven instead of the one left behind.
    if (CharStats::instance) CharStats::instance->OutPos = &stats;
    cp::CarPhysics::of(engine()).registerPlayerVehicle(car);
    cp::CarPhysics::startEngine(car);
    car.canControl = true;
    if (HealthManager* health = HealthManager::Instance()) health->DamageCarUpdate();
    show(stats.CarSoundPrefab, true);
    show(stats.FreeCarCanvas, false);
    show(stats.BlueEnterZone, false);
    // The framing values belong to each car, so the camera takes this car's own.
    if (Camera) {
        Camera->tpsDistance = stats.Distance;
        Camera->tpsHeight = stats.Height;
        Camera->tpsPitch = stats.Pitch;
    }
    stats.camShake = true;
    stats.IsRayCasting = true;
    // Undoes the parking drag of 10 that an earlier swap may have left on this car.
    stats.currentDrag = 0.01f;
    Analytics::Log(AnalyticsEvents::CarSwaped);

    if (game) {
        if (game->Route) game->Route->startingPoint = &gameObject();
        game->lastActivePlayerVehicle = &gameObject();
        game->shiftingCar = nullptr;
    }
    // The escort follows the player's car when it did; a chase's escort keeps to its car.
    if (escort && oldStats && escort->target == oldStats->HelicopterTransform)
        escort->target = stats.HelicopterTransform;
    // With the offer cleared, a repeated request returns at the top and fixedUpdate has nothing to
    // withdraw.
    otherPlayerCar = nullptr;
}

}  // namespace game
