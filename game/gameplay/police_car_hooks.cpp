/*
 * Feeds the player's car settings into the car-physics callbacks. PlayerStats supplies the drag,
 * the down force and the camera pose, while the game controller's last active vehicle decides
 * which car the camera follows. The camera step also registers that car as the active one, which
 * the collision step then uses to tell the player's crashes from others.
 */
#include "game/gameplay/police_car_hooks.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/character/health_manager.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

namespace cp = bl::carphysics;

namespace {

PlayerStats* statsOf(const bl::Component& part) {
    return part.gameObject().getComponentInParent<PlayerStats>();
}

// Moves by a fraction of the gap: from 10 to 20 with f = 0.2 gives 12. The clamp keeps a long
// frame from overshooting the target.
float toward(float value, float target, float f) {
    return value + (target - value) * bl::mathf::clamp01(f);
}

}  // namespace

void PoliceCarHooks::aerodynamicsStepped(cp::CarAerodynamics& aero, bool grounded) {
    PlayerStats* stats = statsOf(aero);
    if (!stats) return;
    if (grounded) {
        if (cp::CarController* car = aero.car()) {
            if (bl::Rigidbody* body = car->body()) body->setDrag(stats->currentDrag);
        }
        return;
    }
    stats->ApplyDownForce();
}

void PoliceCarHooks::collided(cp::CarController& car, const bl::Collision& collision) {
    // Compared by address with the car that cameraFraming registers.
    if (&car != cp::CarPhysics::of(car.engine()).activePlayerVehicle()) return;
    HealthManager* health = HealthManager::Instance();
    // A knock exactly at the tolerance does no damage.
    if (!health || collision.relativeVelocity.magnitude() <= health->MinmumDamageTolerance) return;
    bl::logInfo("Collision");
    health->GotHit();
}

void PoliceCarHooks::cameraFraming(cp::CarCamera& camera) {
    GameController* game = GameController::instance.get();
    if (!game || !game->lastActivePlayerVehicle) return;
    auto* car = game->lastActivePlayerVehicle->getComponent<cp::CarController>();
    if (!car) return;
    cp::CarPhysics::of(camera.engine()).setActivePlayerVehicle(car);
    const float dt = camera.engine().time().deltaTime();
    // Rates are per second, so a frame of 0.4 s or longer lands on the target at once.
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
