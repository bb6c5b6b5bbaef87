#include "game/gameplay/police_car_hooks.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "game/character/health_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/police_tools.h"
#include "game/vehicles/karvo_ui_controller.h"
#include "game/vehicles/stress_receiver.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_axle.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

PlayerStats* statsOf(const bl::Component& part) {
    return part.gameObject().getComponentInParent<PlayerStats>();
}

float toward(float value, float target, float f) {
    return value + (target - value) * bl::mathf::clamp01(f);
}

// The shaker on the driving camera's lens, when there is one.
StressReceiver* shaker() {
    GameController* game = GameController::instance.get();
    if (!game || !game->CarCam) return nullptr;
    return game->CarCam->gameObject().getComponent<StressReceiver>();
}

void knock() {
    if (StressReceiver* s = shaker()) s->InduceStress(StressReceiver::kKnock);
}

bool nitroHeld() {
    PoliceTools* tools = PoliceTools::instance.get();
    if (!tools || !tools->NoseBtn) return false;
    const auto* pedal = tools->NoseBtn->getComponent<Karvo_UIController>();
    return pedal && pedal->isPressing;
}

void showSpeedLines(bool shown) {
    PoliceTools* tools = PoliceTools::instance.get();
    if (tools && tools->SpeedLines && tools->SpeedLines->activeSelf() != shown) {
        tools->SpeedLines->setActive(shown);
    }
}

}  // namespace

void PoliceCarHooks::axleUpdated(cp::CarController& car, const cp::CarAxle& axle) {
    if (&car != cp::CarPhysics::of(car.engine()).activePlayerVehicle()) return;
    PoliceTools* tools = PoliceTools::instance.get();
    if (!tools) return;
    if (axle.bothWheelsInAir() && !tools->VehicleUpsideDown) {
        if (!tools->isInAir) {
            tools->StartAirTimeCalculation();
            tools->isInAir = true;
        }
        tools->UpdateAirTime();
    } else if (tools->isInAir) {
        tools->StopAirTimeCalculation();
        tools->isInAir = false;
    }
}

void PoliceCarHooks::aerodynamicsStepped(cp::CarAerodynamics& aero, bool grounded) {
    PlayerStats* stats = statsOf(aero);
    if (!stats) return;
    if (grounded) {
        if (cp::CarController* car = aero.car()) {
            if (bl::Rigidbody* body = car->body()) body->setDrag(stats->currentDrag);
        }
        // One shake on the landing after an airborne step.
        if (landingArmed_.erase(&aero) > 0) knock();
        // Back on its wheels it no longer lies on its roof: the check that sets the flag runs
        // only in the air, and a flag left set would block air time for good.
        PoliceTools* tools = PoliceTools::instance.get();
        if (tools && aero.car() == cp::CarPhysics::of(aero.engine()).activePlayerVehicle()) {
            tools->VehicleUpsideDown = false;
        }
        return;
    }
    stats->ApplyDownForce();
    if (stats->camShake) landingArmed_.insert(&aero);
}

void PoliceCarHooks::upsideDownChecked(cp::CarController& car, bool upsideDown) {
    if (&car != cp::CarPhysics::of(car.engine()).activePlayerVehicle()) return;
    if (PoliceTools* tools = PoliceTools::instance.get()) tools->VehicleUpsideDown = upsideDown;
}

void PoliceCarHooks::collided(cp::CarController& car, const bl::Collision& collision) {
    if (&car != cp::CarPhysics::of(car.engine()).activePlayerVehicle()) return;
    HealthManager* health = HealthManager::Instance();
    if (!health || collision.relativeVelocity.magnitude() <= health->MinmumDamageTolerance) return;
    bl::logInfo("Collision");
    health->GotHit();
}

bool PoliceCarHooks::sparking(cp::CarController& car, const bl::Collision& collision) {
    if (collision.relativeVelocity.magnitude() <= kShakeImpact) return true;
    if (!statsOf(car)) return false;
    knock();
    return true;
}

void PoliceCarHooks::cameraFraming(cp::CarCamera& camera) {
    GameController* game = GameController::instance.get();
    const float dt = camera.engine().time().deltaTime();
    const float t = bl::mathf::clamp01(dt);
    PoliceTools* tools = PoliceTools::instance.get();
    if (nitroHeld()) {
        camera.fieldOfView = toward(camera.fieldOfView, kNitroFieldOfView, t);
        showSpeedLines(true);
        return;
    }
    if (tools && tools->IsPressingSpike) {
        camera.fieldOfView = toward(camera.fieldOfView, 60, t);
        camera.tpsDistance = toward(camera.tpsDistance, 9, t);
        camera.tpsHeight = toward(camera.tpsHeight, 1.3f, t);
        camera.tpsPitch = toward(camera.tpsPitch, 15, t);
        showSpeedLines(true);
        return;
    }
    showSpeedLines(false);
    if (!game || !game->lastActivePlayerVehicle) return;
    auto* car = game->lastActivePlayerVehicle->getComponent<cp::CarController>();
    if (!car) return;
    cp::CarPhysics::of(camera.engine()).setActivePlayerVehicle(car);
    camera.fieldOfView = toward(camera.fieldOfView, camera.targetFieldOfView, 2.5f * dt);
    if (PlayerStats* stats = statsOf(*car)) {
        camera.tpsDistance = toward(camera.tpsDistance, stats->Distance, 2 * dt);
        camera.tpsHeight = toward(camera.tpsHeight, stats->Height, 2 * dt);
        camera.tpsPitch = toward(camera.tpsPitch, stats->Pitch, 2 * dt);
    }
}

cp::CarController* PoliceCarHooks::cameraFallbackTarget(cp::CarCamera&) {
    GameController* game = GameController::instance.get();
    if (!game || !game->lastActivePlayerVehicle) return nullptr;
    return game->lastActivePlayerVehicle->getComponent<cp::CarController>();
}

}  // namespace game
