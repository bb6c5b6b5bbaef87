/*
 * Each frame a living unit moves along its patrol, then looks for the player's vehicle and, if it
 * is in range, turns toward it and fires whenever the interval has passed. Patrolling goes through
 * the navigation agent when it stands on the mesh; a sea unit without one is moved directly.
 * Damage arrives from outside through GetDamage, which breaks the unit up once when health runs
 * out. From then on update does nothing, and the wreck waits for its scheduled destruction.
 */
#include "game/vehicles/enemy_ai.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "game/gameplay/game_controller.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/radar_system.h"

namespace game {

namespace {

// Parts of a wrecked unit vanish after this long; the unit itself after the second.
constexpr float kHelicopterSetPartsLife = 10, kHelicopterSetUnitLife = 6;
// A sea unit and its parts share one lifetime.
constexpr float kBoatSetLife = 5;

}  // namespace

void EnemyAI::start() {
    if (!agent) agent = getComponent<bl::NavMeshAgent>();
    if (set == WeaponSet::Boat) {
        // The list is gathered for breakUp, which enables these colliders when the unit falls
        // apart. The main collider is left out because breakUp treats it differently. A land unit
        // uses whatever the list already holds.
        for (bl::Collider* c : gameObject().getComponentsInChildren<bl::Collider>()) {
            if (c != MainCollider.get()) colliders.emplace_back(c);
        }
    }
    // Counts the interval from now, so the first shot comes after a full Firing_Interval, 5
    // seconds by default, and not at once.
    LastFiring_Time = engine().time().time();
    if (isPatrolling && !PatrollingPoints.empty()) headFor(patrolIndex);
}

bl::GameObject* EnemyAI::PlayerVehicle() const {
    const GameController* game = GameController::instance.get();
    if (set == WeaponSet::Boat) {
        // Only a boat being sailed is fought: a moored one is no threat.
        return game && game->InBoat() ? game->MyActiveBoat.get() : nullptr;
    }
    HelicopterController* flight = HelicopterController::Instance.get();
    // A HelicopterController existing is not enough; the game must also report that the player is
    // flying.
    if (!flight || !game || !game->InHelicopter()) return nullptr;
    return &flight->gameObject();
}

void EnemyAI::update() {
    // The wreck stays in the world for some seconds, and this keeps it from patrolling or shooting
    // meanwhile.
    if (Health <= 0) return;
    if (isPatrolling) patrol();
    bl::GameObject* player = PlayerVehicle();
    if (!player) return;
    if (bl::Vector3::distance(player->transform().position(), transform().position()) >= Range) {
        return;
    }
    turnTo(*player);
    fire(*player);
}

// Stores the target even when the agent cannot take a destination, since the gliding branch of
// patrol steers by it. An index outside the list leaves the old target in place.
void EnemyAI::headFor(int index) {
    if (index < 0 || index >= static_cast<int>(PatrollingPoints.size())) return;
    target = PatrollingPoints[static_cast<std::size_t>(index)];
    if (target && agent && agent->isOnNavMesh())
        agent->setDestination(target->transform().position());
}

void EnemyAI::patrol() {
    if (PatrollingPoints.empty()) return;
    const int count = static_cast<int>(PatrollingPoints.size());
    if (set == WeaponSet::Helicopter) {
        if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return;
        // A missing target counts as an arrival, so an empty entry in the list is stepped over.
        // The modulo closes the loop: with 3 points, index 2 is followed by 0.
        if (!target || agent->remainingDistance() <= agent->stoppingDistance) {
            patrolIndex = (patrolIndex + 1) % count;
            headFor(patrolIndex);
        }
        return;
    }
    // A sea unit glides from point to point over the water.
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
        if (!target || agent->remainingDistance() <= agent->stoppingDistance) {
            patrolIndex = (patrolIndex + 1) % count;
            headFor(patrolIndex);
        }
        return;
    }
    if (!target) {
        headFor(patrolIndex);
        if (!target) return;
    }
    bl::Vector3 to = target->transform().position() - transform().position();
    // Height is ignored, so the unit keeps its own level whatever the height of the point.
    to.y = 0;
    const float step = patrolSpeed * engine().time().deltaTime();
    // The arrival radius grows with the step so that a long frame cannot carry the unit past the
    // point and back again. At 4 m/s a frame of 0.25 s gives a step and radius of 1 m; in short
    // frames the radius stays at 0.5 m.
    if (to.magnitude() <= std::max(step, 0.5f)) {
        patrolIndex = (patrolIndex + 1) % count;
        headFor(patrolIndex);
        return;
    }
    transform().setPosition(transform().position() + to.normalized() * step);
}

void EnemyAI::turnTo(const bl::GameObject& player) {
    // The land unit turns its turret; a sea unit turns as a whole.
    bl::Transform& turning =
        set == WeaponSet::Boat || !MissileLauncher ? transform() : MissileLauncher->transform();
    bl::Vector3 to = player.transform().position() - turning.position();
    to.y = 0;
    // With the player straight above or below there is no horizontal direction to look along, so
    // the present rotation is kept.
    if (to.sqrMagnitude() < 1e-6f) return;
    const bl::Quaternion look = bl::Quaternion::lookRotation(to.normalized());
    // Turns a share of the remaining angle: a frame of 0.02 s gives 0.04. The clamp matters for
    // frames longer than half a second, which would otherwise pass the wanted heading.
    const float t = bl::mathf::clamp01(2 * engine().time().deltaTime());
    turning.setRotation(bl::Quaternion::slerp(turning.rotation(), look, t));
}

void EnemyAI::fire(const bl::GameObject& player) {
    const double now = engine().time().time();
    // The clock is reset only past this check, so a unit lacking a missile or firing point does
    // not use up its interval.
    if (now - LastFiring_Time <= Firing_Interval || !EnemyMissile || !Firing_Point) return;
    LastFiring_Time = now;
    bl::Random& random = engine().random();
    // An Accuracy of 5 scatters each axis by up to 5 m either way; at 10 or more the spread is 0
    // and the aim is exact.
    const float spread = std::max(0.0f, 10 - Accuracy);
    auto scatter = [&] { return spread > 0 ? random.range(-spread, spread) : 0.0f; };
    const float r1 = scatter(), r2 = scatter(), r3 = scatter();
    const bl::Vector3 aim =
        player.transform().position() + bl::Vector3{r1, rulesOf(set).enemyAimHeight + r2, r3};
    const bl::Vector3 from = Firing_Point->transform().position();
    const bl::Quaternion facing = bl::Quaternion::lookRotation((aim - from).normalized());
    bl::GameObject& missile = EnemyMissile.instantiate(gameObject().world(), from, facing);
    if (auto* body = missile.getComponent<bl::Rigidbody>()) {
        // Pushes along the same rotation the missile was created with, so it leaves nose first
        // toward the scattered aim point.
        body->addForce(facing * bl::Vector3::forward() * 120, bl::ForceMode::Impulse);
    }
}

void EnemyAI::GetDamage(int Damage) {
    Health -= Damage;
    // Hits on the wreck still lower Health, but isExploded lets breakUp run only once; a second
    // run would launch the parts again.
    if (Health > 0 || isExploded) return;
    isExploded = true;
    breakUp();
}

void EnemyAI::breakUp() {
    bl::World& world = gameObject().world();
    bl::Random& random = engine().random();
    if (SpritePointer) SpritePointer->setActive(false);
    // As a trigger the main collider no longer blocks anything, leaving the solid contacts to the
    // parts' own colliders enabled below.
    if (MainCollider) MainCollider->setIsTrigger(true);
    for (const bl::Ref<bl::Collider>& c : colliders) {
        if (c) c->setEnabled(true);
    }
    const bool boat = set == WeaponSet::Boat;
    if (boat && particle) particle->gameObject().setActive(false);
    for (bl::Rigidbody* part : gameObject().getComponentsInChildren<bl::Rigidbody>()) {
        // The search includes the unit itself, whose body must not be thrown and scheduled for
        // removal as if it were a part.
        if (&part->gameObject() == &gameObject()) continue;
        // Has to come before the forces, which a kinematic body would ignore.
        part->setIsKinematic(false);
        part->setUseGravity(true);
        const bl::Vector3 at = part->position();
        if (boat) {
            // The blast is centred 2 m under each part, which drives it up out of the water; on
            // land it is centred on the part.
            part->addExplosionForce(static_cast<float>(random.range(15, 25)),
                                    at - bl::Vector3{0, 2, 0},
                                    static_cast<float>(random.range(5, 15)),
                                    static_cast<float>(random.range(2, 4)), bl::ForceMode::Impulse);
        } else {
            part->addExplosionForce(static_cast<float>(random.range(5, 20)), at,
                                    static_cast<float>(random.range(5, 15)),
                                    static_cast<float>(random.range(2, 4)), bl::ForceMode::Impulse);
        }
        part->addTorque(
            {static_cast<float>(random.range(-5, 5)), static_cast<float>(random.range(-5, 5)),
             static_cast<float>(random.range(-5, 5))},
            bl::ForceMode::Impulse);
        // Destroying the unit takes its children along. Detached, a land unit's parts last their
        // 10 seconds although the unit goes after 6.
        part->transform().setParent(nullptr);
        world.destroy(part->gameObject(), boat ? kBoatSetLife : kHelicopterSetPartsLife);
    }
    RadarSystem* system = radar ? radar.get() : RadarSystem::Instance.get();
    // Done now and not at destruction, so the radar stops tracking the unit while its wreck is
    // still there.
    if (system) system->RemoveTarget(&gameObject());
    world.destroy(gameObject(), boat ? kBoatSetLife : kHelicopterSetUnitLife);
}

}  // namespace game
