/*
 * Gives a player's car its reactions to the road: brake lights, levelling in the air, the stop in
 * a "Park" zone and the wrecking of traffic cars it rams. ApplyDownForce leaves in GroundHit
 * whether there is ground below, and levelInAir, run on each physics step, turns the body only
 * while that holds and the aerodynamics report the car airborne. The zone and ramming handlers act
 * at once and leave the undoing to a delayed call.
 */
#include "game/character/player_stats.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "game/state/gameplay_events.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_camera.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/traffic/traffic_car.h"

namespace game {

namespace cp = bl::carphysics;

bl::Ref<PlayerStats> PlayerStats::Instance;

namespace {

constexpr float kProbeLength = 500;  // metres

// The shortest rotation that turns direction `from` into direction `to`.
bl::Quaternion fromToRotation(bl::Vector3 from, bl::Vector3 to) {
    from = from.normalized();
    to = to.normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = bl::mathf::clamp(bl::Vector3::dot(from, to), -1, 1);
    bl::Vector3 axis = bl::Vector3::cross(from, to);
    // Parallel directions give no usable axis. If they agree, no turn is needed; if they are
    // opposite, any perpendicular axis will do, and the 0.9 test avoids crossing with a nearly
    // parallel one. From (0,1,0) to (0,-1,0), x is 0, so the axis is up cross right, (0,0,-1), and
    // the angle 180 degrees.
    if (axis.sqrMagnitude() < 1e-10f) {
        if (cosine > 0) return bl::Quaternion::identity();
        axis = std::fabs(from.x) < 0.9f ? bl::Vector3::cross(from, bl::Vector3::right())
                                        : bl::Vector3::cross(from, bl::Vector3::forward());
    }
    return bl::Quaternion::angleAxis(std::acos(cosine) * bl::mathf::rad2Deg, axis.normalized());
}

cp::CarController* playerCar(bl::Engine& engine) {
    return cp::CarPhysics::of(engine).activePlayerVehicle();
}

// On a traffic car, child 1 is the body shown while it drives and child 2 the one shown once
// wrecked. A car without that child is left as it is.
void setBody(bl::GameObject& car, int child, bool active) {
    if (bl::Transform* t = car.transform().child(child)) t->gameObject().setActive(active);
}

}  // namespace

void PlayerStats::start() {
    Instance = this;
    if (Rigidbody1) currentDrag = Rigidbody1->drag();
    // Currenthealth is not filled until a second after the start.
    invoke("health", 1, &PlayerStats::health);
}

void PlayerStats::health() {
    Currenthealth = Maxhealth;
}

void PlayerStats::ResetCar() {
    cp::CarController* car = playerCar(engine());
    if (!car) return;
    const bl::Transform& t = car->transform();
    // Only the heading is kept: a car lying on its side and facing 90 degrees is set down upright,
    // still facing 90, from 3 metres higher.
    cp::CarPhysics::transport(*car, t.position() + bl::Vector3{0, 3, 0},
                              bl::Quaternion::euler(0, t.eulerAngles().y, 0), true);
}

void PlayerStats::OnBrakeDown() {
    setBrakeLight(bl::Color::white());
}

void PlayerStats::OnBrakeUp() {
    setBrakeLight(bl::Color::black());
}

void PlayerStats::setBrakeLight(bl::Color colour) {
    if (!myBody) return;
    // Our renderers carry one material: the brake lights are material 0 of their renderer.
    if (BrakLightIndex != 0) {
        bl::logWarning("PlayerStats: ", gameObject().name(), " has no material ", BrakLightIndex);
        return;
    }
    myBody->material().setColor("_EmissionColor", colour);
}

void PlayerStats::SwitchCamtoCinematic() {
    if (Camera) Camera->cameraMode = cp::CameraMode::TPS;
}

void PlayerStats::SwitchCameratoTPS() {
    if (Camera) Camera->cameraMode = cp::CameraMode::TPS;
}

void PlayerStats::ApplyDownForce() {
    if (!Point1Z) return;
    GroundHit = bl::Physics::raycast(Point1Z->transform().position(), bl::Vector3::down(),
                                     &groundProbe_, kProbeLength, GorundLayer);
    if (auto* aero = gameObject().getComponentInChildren<cp::CarAerodynamics>(true)) {
        aero->groundHit = GroundHit;
    }
}

void PlayerStats::fixedUpdate() {
    levelInAir(engine().time().fixedDeltaTime());
}

void PlayerStats::levelInAir(float dt) {
    auto* aero = gameObject().getComponentInChildren<cp::CarAerodynamics>(true);
    if (!aero || !aero->inAir || !IsRayCasting || !GroundHit || !Rigidbody1) return;
    bl::RaycastHit hit;
    if (!bl::Physics::raycast(transform().position(), bl::Vector3::down(), &hit, kProbeLength,
                              AligmentGround)) {
        return;
    }
    const bl::Quaternion now = Rigidbody1->rotation();
    // The correction multiplies from the left because it is a world-space turn, taking the car's
    // present up direction onto the ground's normal.
    const bl::Quaternion level = fromToRotation(now * bl::Vector3::up(), hit.normal) * now;
    // Each step covers a fraction of what remains, so the car eases level instead of snapping.
    // With TimeForRot at 2 and a step of 0.02 s, that is 4% a step.
    Rigidbody1->setRotation(bl::Quaternion::slerp(now, level, TimeForRot * dt));
    Rigidbody1->setDrag(temp);
}

void PlayerStats::onTriggerEnter(bl::Collider& other) {
    bl::GameObject& zone = other.gameObject();
    // The zone is switched off just below, so a second collider of the same car entering it finds
    // it inactive and the mission end is not announced twice.
    if (!zone.compareTag("Park") || !zone.activeInHierarchy()) return;
    Particle = &zone;
    zone.setActive(false);
    setPlayerCarDrag(10);
    // The fire cut scene plays, the route goes and the mission ends.
    GameplayEvents::of(engine()).stopZoneReached.invoke({&zone});
    // The drag the car gets on the ground goes back too, or the car would stay held.
    invoke("ParkDrag", 13, [this] { setPlayerCarDrag(0.01f, false); });
}

void PlayerStats::setPlayerCarDrag(float drag, bool log) {
    cp::CarController* car = playerCar(engine());
    if (!car) return;
    if (log) bl::logInfo("Drag");
    // The drag is recorded in the active car's own PlayerStats, which need not be this one, so
    // that currentDrag agrees with its body.
    if (PlayerStats* stats = car->gameObject().getComponentInParent<PlayerStats>()) {
        stats->currentDrag = drag;
    }
    if (bl::Rigidbody* body = car->body()) body->setDrag(drag);
}

void PlayerStats::onCollisionEnter(const bl::Collision& collision) {
    bl::GameObject* other = collision.gameObject.get();
    if (!other || !other->compareTag("TrafficCars") || !Player) return;
    // The absolute value makes ramming in reverse count too; a speed of exactly kRamSpeed does
    // not.
    if (std::fabs(Player->speed()) <= kRamSpeed) return;
    setBody(*other, 1, false);
    setBody(*other, 2, true);
    GameplayEvents::of(engine()).trafficCarWrecked.invoke({other, other->transform().position()});
    // Kinematic and with its driving off, the wreck stays where it was hit until DestroyTraficCar
    // runs.
    if (auto* body = other->getComponent<bl::Rigidbody>()) body->setIsKinematic(true);
    if (auto* driving = other->getComponent<bl::traffic::TrafficCar>()) driving->setEnabled(false);
    TrafficCar = other;
    invoke("DestroyTraficCar", kTrafficRestoreSeconds, &PlayerStats::DestroyTraficCar);
}

void PlayerStats::DestroyTraficCar() {
    if (!TrafficCar) return;
    bl::GameObject& car = *TrafficCar;
    // Hidden first, so the wrecked body is not seen turning whole again. The car is not destroyed:
    // it stays inactive, with its body, physics and driving restored for when it is next switched
    // on.
    car.setActive(false);
    setBody(car, 1, true);
    setBody(car, 2, false);
    if (auto* body = car.getComponent<bl::Rigidbody>()) body->setIsKinematic(false);
    if (auto* driving = car.getComponent<bl::traffic::TrafficCar>()) driving->setEnabled(true);
}

}  // namespace game
