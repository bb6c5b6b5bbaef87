/*
 * Flies a missile and settles what its first effective contact does. start() fixes gravity, arming
 * and lifetime; while homing, fixedUpdate() picks a target afresh each physics step, turns toward
 * it and resets the speed. The contact handlers choose a result from the missile's side, its
 * weapon set and the tag it hit, then call explode() or a splash, and removeSelf() last. `spent_`
 * joins these paths: once it is set, steering and contacts are ignored.
 */
#include "game/vehicles/missile_script.h"

#include <set>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/gameplay/game_controller.h"
#include "game/objectives/heli_chase_car.h"
#include "game/vehicles/boat_controller.h"
#include "game/vehicles/enemy_ai.h"
#include "game/vehicles/helicopter_controller.h"
#include "game/vehicles/helicopter_system_manager.h"
#include "game/vehicles/weapon_effects.h"

namespace game {

namespace {

constexpr float kHomingSpeed = 120;  // m/s
constexpr float kCollapseRadius = 10;

}  // namespace

// The scripts are looked up through the parents because the collider may sit on a child part. An
// EnemyAI found there decides alone; the chased car is considered only without one.
bool MissileScript::isTarget(const bl::Collider& c) {
    // A unit standing, or the car chased from the air; the loose parts of a wreck are not.
    if (const EnemyAI* enemy = c.gameObject().getComponentInParent<EnemyAI>()) {
        return !enemy->isExploded;
    }
    const HeliChaseCar* car = c.gameObject().getComponentInParent<HeliChaseCar>();
    return car && !car->blownUp();
}

// Without a manager in the scene, helicopter missiles do not home. The answer is asked again each
// physics step, so a change of the manager's flag affects missiles in flight, while their gravity
// and lifetime stay as start() set them.
bool MissileScript::autoAims() const {
    if (isEnemyMissile) return false;
    if (set == WeaponSet::Boat) return true;
    const HelicopterSystemManager* manager = HelicopterSystemManager::Instance.get();
    return manager && manager->MissilesAutoAim;
}

void MissileScript::start() {
    if (!rigidbody) rigidbody = getComponent<bl::Rigidbody>();
    // A homing missile flies where it points (every player missile of the boat); the others
    // fall as they fly.
    const bool homing = autoAims();
    if (homing && rigidbody) rigidbody->setUseGravity(false);
    // The boat's are armed at once and live until they hit something.
    if (set == WeaponSet::Boat) return;
    // Clear of the helicopter before it can hit anything.
    if (collider) {
        collider->setEnabled(false);
        // The delayed call holds its own reference to the collider and checks it, so it does not
        // depend on the missile still being there after 0.1 s.
        bl::Ref<bl::Collider> c = collider;
        invoke("ArmCollider", 0.1f, [c] {
            if (c) c->setEnabled(true);
        });
    }
    gameObject().world().destroy(gameObject(), homing ? 6 : 4);
}

void MissileScript::fixedUpdate() {
    if (!autoAims() || !rigidbody || spent_) return;
    const bl::Vector3 from = transform().position();
    const bl::Vector3 ahead = transform().forward();
    // An enemy is aimed at the middle of its volume: its object's own place is at its keel, or
    // at the waterline for a gunboat, and a missile homing there dives into the sea short of it.
    bool found = false;
    bl::Vector3 aimAt;
    // The search starts at the limit and keeps the smallest angle off the nose, whatever the
    // distance. With a limit of 45 degrees, enemies at 30 and 10 degrees give the one at 10, and
    // one at exactly 45 is not taken.
    float bestAngle = maxAutoAimingAngle;
    for (const bl::Collider* c : bl::Physics::overlapSphere(from, detectionRange)) {
        if (!c || c->gameObject().tag() != "Enemy") continue;
        if (!isTarget(*c)) continue;
        const bl::Vector3 middle = c->bounds().center();
        const bl::Vector3 to = (middle - from).normalized();
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN. The comparison below would then fail and skip an enemy dead ahead, hence the clamp.
        const float angle =
            std::acos(bl::mathf::clamp(bl::Vector3::dot(ahead, to), -1, 1)) * bl::mathf::rad2Deg;
        if (angle < bestAngle) {
            bestAngle = angle;
            aimAt = middle;
            found = true;
        }
    }
    if (found) {
        const bl::Vector3 to = aimAt - from;
        const bl::Quaternion aim = bl::Quaternion::lookRotation(to.normalized());
        // The share of the remaining turn made in this step: at the default 5 and a step of 0.02 s
        // it is 0.1, so a 40 degree error closes by 4 degrees. The clamp keeps a long step from
        // overshooting the target.
        const float t =
            bl::mathf::clamp01(rotationSpeedForAutoAiming * engine().time().deltaTime());
        rigidbody->setRotation(bl::Quaternion::slerp(rigidbody->rotation(), aim, t));
    }
    // Set with or without a target, so a homing missile that finds nobody keeps flying straight at
    // full speed.
    rigidbody->setVelocity(rigidbody->rotation() * bl::Vector3::forward() * kHomingSpeed);
}

void MissileScript::removeSelf() {
    // Marked before the destroy call, so a further contact that arrives while the object still
    // exists cannot set off a second hit.
    spent_ = true;
    gameObject().world().destroy(gameObject());
}

// Shows the blast and, if asked, hurts enemies around it. `radius` matters only with
// `damageEnemies`, so the other callers pass 0. The missile itself is left in place; the caller
// must follow with removeSelf().
void MissileScript::explode(bool damageEnemies, float radius) {
    bl::World& world = gameObject().world();
    const bl::Vector3 at = transform().position();
    WeaponEffects::Explode(explosionPrefab, world, at);
    // The trail stays behind to fade.
    if (particle_following) {
        // Detached first, because a child would be destroyed together with the missile; on its own
        // it gets 2 s to fade.
        particle_following->transform().setParent(nullptr);
        particle_following->stop();
        world.destroy(particle_following->gameObject(), 2);
    }
    if (!damageEnemies) return;
    // Each enemy once, however many of its parts are within the blast.
    std::set<EnemyAI*> hurt;
    for (bl::Collider* c : bl::Physics::overlapSphere(at, radius)) {
        if (!c || c->gameObject().tag() != "Enemy") continue;
        EnemyAI* enemy = c->gameObject().getComponentInParent<EnemyAI>();
        // insert() reports true only the first time, so an enemy with three colliders in the blast
        // loses 25 at the default power, not 75. Distance from the centre does not lessen the
        // damage.
        if (enemy && hurt.insert(enemy).second) enemy->GetDamage(DamagePower);
    }
}

// Handles water whose collider is a trigger; onCollisionEnter() does the same for solid water.
void MissileScript::onTriggerEnter(bl::Collider& other) {
    if (spent_ || set != WeaponSet::Boat || other.gameObject().tag() != "Water") return;
    WeaponEffects::Splash(waterSplashPrefab, gameObject().world(),
                          transform().position() + bl::Vector3{0, 1, 0}, 1);
    removeSelf();
}

void MissileScript::onCollisionEnter(const bl::Collision& collision) {
    if (spent_) return;
    bl::Transform* hitTransform = collision.transform();
    if (!hitTransform) return;
    bl::GameObject& hit = hitTransform->gameObject();
    const std::string& tag = hit.tag();
    const WeaponSetRules& rules = rulesOf(set);
    if (set == WeaponSet::Boat && tag == "Water") {
        WeaponEffects::Splash(waterSplashPrefab, gameObject().world(),
                              transform().position() + bl::Vector3{0, 1, 0}, 1);
        removeSelf();
        return;
    }
    if (isEnemyMissile) {
        // Contact with anything else leaves an enemy missile unspent, so it can still hit the
        // ground or the player later.
        if (tag != "Ground" && tag != rules.playerTag) return;
        explode(false, 0);
        if (tag == rules.playerTag) {
            if (set == WeaponSet::Helicopter) {
                if (auto* flight = hit.getComponent<HelicopterController>()) {
                    flight->GetDamage(DamagePower);
                }
                if (auto* body = hit.getComponent<bl::Rigidbody>()) {
                    // Takes away the motion the impact gave the helicopter, along with what it had
                    // before, so a hit costs health without knocking it off course.
                    body->setVelocity({});
                    body->setAngularVelocity({});
                    body->sleep();
                }
            } else if (auto* boat = hit.getComponent<BoatController>()) {
                boat->GetDamage(DamagePower);
            }
        }
        removeSelf();
        return;
    }
    // Buildings set off helicopter missiles only; a boat missile touching one is not spent.
    const bool blast =
        tag == "Ground" || tag == "Enemy" || (set == WeaponSet::Helicopter && tag == "Buildings");
    if (blast) {
        explode(true, rules.missileDamageRadius);
        removeSelf();
        return;
    }
    if (tag == "Collapsable" && set == WeaponSet::Helicopter) {
        explode(false, 0);
        const bl::Vector3 at = transform().position();
        std::set<bl::Rigidbody*> thrown;
        for (bl::Collider* c : bl::Physics::overlapSphere(at, kCollapseRadius)) {
            bl::Rigidbody* body = c ? c->attachedRigidbody() : nullptr;
            // A body may own several colliders, and the set lets it be pushed once. Colliders
            // without a body cannot be thrown, and the missile's own body is left out.
            if (!body || body == rigidbody.get() || !thrown.insert(body).second) continue;
            // The player's own vehicles and the officer are never blown away and removed.
            const std::string& kind = body->gameObject().tag();
            if (kind == "Player" || kind == "MotorCycle" || kind == "Helicopter" ||
                kind == "Boat" || kind == "Character") {
                continue;
            }
            WeaponEffects::KnockLoose(*body, 100, at, kCollapseRadius, 3);
        }
        removeSelf();
    }
}

}  // namespace game
