/*
 * Boarding and leaving events arrive through the subscriptions made in awake, and switched()
 * passes them to the routine for the vehicle's kind. Helicopter() and Boat() are static and take
 * the same on flag both ways, so leaving undoes what boarding enabled. Components are looked up on
 * each call and absent ones are skipped, so a vehicle may carry just part of the set.
 */
#include "game/vehicles/vehicle_systems.h"

#include "engine/physics/rigid_body.h"
#include "game/state/boat_handler.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/boat_engine_sound.h"
#include "game/vehicles/boat_system_manager.h"
#include "game/vehicles/follow_target_camera.h"
#include "game/vehicles/game_canvas.h"
#include "game/vehicles/gasoline.h"
#include "game/vehicles/gun_controller.h"
#include "game/vehicles/heli_rotor_controller.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_system_manager.h"
#include "game/vehicles/radar_system.h"

namespace game {

namespace {

// Returns the component even when it has just been disabled, and null only when the object has
// none, so callers can go on using it in both directions.
template <class T>
T* enable(bl::GameObject& object, bool on) {
    T* c = object.getComponent<T>();
    if (c) c->setEnabled(on);
    return c;
}

// A vehicle without a radar passes null, which is ignored.
void radar(RadarSystem* system, bl::GameObject& vehicle, bool on) {
    if (!system) return;
    if (on) {
        system->SetPlayer(vehicle);
    } else {
        system->DeletePlayer(vehicle);
    }
}

}  // namespace

void VehicleSystems::awake() {
    GameplayEvents& events = GameplayEvents::of(engine());
    subscriptions_.on<VehicleBoarded>(
        events, events.vehicleBoarded,
        [this](const VehicleBoarded& e) { switched(e.mode, e.vehicle.get(), true); });
    subscriptions_.on<VehicleLeft>(events, events.vehicleLeft, [this](const VehicleLeft& e) {
        switched(e.mode, e.vehicle.get(), false);
    });
}

// The helicopter goes by its object alone, but a boat must carry a BoatHandler or the event is
// dropped. Other modes do nothing here.
void VehicleSystems::switched(VehicleMode mode, bl::GameObject* vehicle, bool on) {
    if (!vehicle) return;
    if (mode == VehicleMode::Helicopter) Helicopter(*vehicle, on);
    if (mode == VehicleMode::Boat) {
        if (auto* boat = vehicle->getComponent<BoatHandler>()) Boat(*boat, on);
    }
}

void VehicleSystems::Helicopter(bl::GameObject& helicopter, bool on) {
    HelicopterController* flight = helicopter.getComponent<HelicopterController>();
    // The flight controller lifts by switching gravity off; a helicopter left alone falls.
    if (!on) {
        // Gravity is only given back here, on leaving; boarding leaves it as it is for the flight
        // controller to manage.
        if (auto* body = helicopter.getComponent<bl::Rigidbody>()) body->setUseGravity(true);
    }
    HelicopterSystemManager* manager = enable<HelicopterSystemManager>(helicopter, on);
    if (flight) {
        flight->setEnabled(on);
        // The rotors are reached through the flight controller's references, since they need not
        // sit on the helicopter's own object.
        if (flight->MainRotorController) flight->MainRotorController->setEnabled(on);
        if (flight->SubRotorController) flight->SubRotorController->setEnabled(on);
    }
    enable<Gasoline>(helicopter, on);
    GunController* gun = enable<GunController>(helicopter, on);
    if (gun && on) gun->ShowAmmo();
    // The follow camera is snapped on boarding only, once the manager that holds it is enabled.
    if (on && manager) {
        if (bl::GameObject* camera = manager->cameraTPS.get()) {
            if (auto* follow = camera->getComponent<FollowTargetCamera>()) follow->Snap();
        }
    }
    // The manager is non-null on leaving too, although disabled by now, so its radar can still be
    // told to drop this helicopter.
    radar(manager ? manager->radar.get() : nullptr, helicopter, on);
}

void VehicleSystems::Boat(BoatHandler& boat, bool on) {
    bl::GameObject& object = boat.gameObject();
    BoatSystemManager* boatManager = enable<BoatSystemManager>(object, on);
    // The boats share one HUD: its camera button switches the boat being sailed.
    if (on && boatManager && boatManager->canvas) boatManager->canvas->boatManager = boatManager;
    BoatController* controller = enable<BoatController>(object, on);
    if (controller && on) controller->ShowHealth();
    GunController* gun = enable<GunController>(object, on);
    if (gun && on) gun->ShowAmmo();
    // Each boat can have its own tank, so Instance is pointed at the boarded boat's before the
    // gauge is updated. Leaving doesn't touch Instance.
    if (Gasoline* tank = enable<Gasoline>(object, on)) {
        if (on) {
            Gasoline::Instance = tank;
            tank->UpdateGauge();
        }
    }
    enable<BoatEngineSound>(object, on);
    // Stays null for a boat without a manager, and radar() then does nothing.
    RadarSystem* system = nullptr;
    if (BoatSystemManager* manager = object.getComponent<BoatSystemManager>()) {
        system = manager->radar.get();
    }
    radar(system, object, on);
}

}  // namespace game
