/*
 * Walks a character by steering its rigid body's velocity while the capsule floats above the
 * ground. update() gathers input once a frame; fixedUpdate() then probes the ground with rays,
 * decides whether the feet are held, and sets velocity, gravity and heading. The two meet in
 * inputMove_, inputRun_ and jumpBuffer_, so a jump pressed between physics steps is not lost.
 * Script movement from setMove() is kept apart from player input and added to it only when the
 * wanted velocity is worked out.
 */
#include "packages/character/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"

namespace bl::character {

namespace {

// How quickly the floating capsule follows the ground's height (per second), and the fastest
// it may rise or sink doing so (m/s): a kerb is climbed in about a tenth of a second.
constexpr float kHoldRate = 12;
// With a rate of 12 this cap takes effect at height gaps above 4 / 12 = 0.33 m; smaller gaps close
// ever more gently.
constexpr float kHoldSpeed = 4;
// A press of jump this long before landing still jumps.
constexpr float kJumpBuffer = 0.15f;
// After take-off the ground does not catch the feet for this long.
constexpr float kTakeOff = 0.2f;
// Falling feet land within this much of the ground.
constexpr float kLandTolerance = 0.05f;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void CharacterController::setMove(Vector2 move) {
    const float m = move.magnitude();
    // Only lengths above 1 are scaled down, so a half-pushed stick still walks slowly.
    move_ = m > 1 ? move / m : move;
}

bool CharacterController::running() const {
    return run_ || inputRun_;
}

void CharacterController::jump() {
    jumpBuffer_ = kJumpBuffer;
}

float CharacterController::speed() const {
    const Rigidbody* b = body_.get();
    if (!b) return 0;
    return flat(b->velocity()).magnitude();
}

Rigidbody* CharacterController::body() {
    // Looked up again while the reference is empty, so a body added later is still found; the
    // error is logged only once.
    if (!body_) {
        body_ = getComponent<Rigidbody>();
        if (Rigidbody* b = body_.get()) b->setConstraints(kFreezeRotation);
    }
    if (!capsule_) capsule_ = getComponent<CapsuleCollider>();
    if (!body_ && !missingBodyLogged_) {
        logError("character '", gameObject().name(), "' has no Rigidbody; it cannot walk");
        missingBodyLogged_ = true;
    }
    return body_.get();
}

void CharacterController::awake() {
    animator_ = getComponent<Animator>();
    body();
}

void CharacterController::onEnable() {
    // Put down somewhere new: it finds its footing again and forgets old presses.
    grounded_ = false;
    jumpBuffer_ = 0;
    // Starting at the limit skips the take-off window, so the first physics step can already find
    // the ground.
    airborneFor_ = kTakeOff;
    inputMove_ = {};
    inputRun_ = false;
}

void CharacterController::update() {
    Engine& e = engine();
    // While time stands still neither branch runs: the last movement is kept and jump presses are
    // not recorded.
    if (acceptInput && e.time().deltaTime() > 0) {
        const Input& in = e.input();
        inputMove_ = {in.getAxis("Horizontal"), in.getAxis("Vertical")};
        const float m = inputMove_.magnitude();
        if (m > 1) inputMove_ = inputMove_ / m;
        inputRun_ = in.getKey(Key::LeftShift) || in.getButton("Run");
        if (in.getButtonDown("Jump")) jump();
    } else if (!acceptInput) {
        inputMove_ = {};
        inputRun_ = false;
    }
    if (!animator_) animator_ = getComponent<Animator>();
    if (Animator* a = animator_.get()) {
        a->setFloat("Speed", speed());
        a->setBool("Grounded", grounded_);
    }
}

CharacterController::Ground CharacterController::probe(const Rigidbody& b) const {
    Ground g;
    const CapsuleCollider* c = capsule_.get();
    const float radius = c ? c->radius() : 0.3f;
    // The rays start at the centre of the capsule's lower cap, inside it, so they never see it.
    const float capCentre = c ? c->center().y - c->height() * 0.5f + radius : stepHeight + radius;
    const Vector3 feet = b.position();
    // With the builder's default sizes the rays start 0.65 above the feet and are 0.65 + 0.35 +
    // 0.05 = 1.05 long, reaching 0.4 below the feet.
    const float reach = capCentre + stepHeight + kLandTolerance;
    const float minNormalY = std::cos(maxSlopeAngle * mathf::deg2Rad);
    const Vector3 fwd = transform().forward() * (radius * 0.8f);
    const Vector3 side = transform().right() * (radius * 0.8f);
    // Four rays near the rim join the middle one, so a character standing partly over an edge
    // still finds ground. The highest walkable hit counts.
    const Vector3 offsets[5] = {{}, fwd, -fwd, side, -side};
    PhysicsWorld& physics = PhysicsWorld::of(engine());
    for (const Vector3& o : offsets) {
        const Vector3 from = feet + o + Vector3::up() * capCentre;
        for (const RaycastHit& hit :
             physics.raycastAll(from, Vector3::down(), reach, kAllLayers, QueryTriggers::Ignore)) {
            if (hit.rigidbody.get() == &b) continue;
            if (hit.normal.y >= minNormalY && (!g.found || hit.point.y > g.height)) {
                g.found = true;
                g.height = hit.point.y;
            }
            // The first hit that is not the character's own ends the ray even if it is too steep,
            // so ground hidden beneath a steep face is not used. This relies on hits arriving
            // nearest first.
            break;
        }
    }
    return g;
}

Vector3 CharacterController::wantedVelocity() const {
    Vector2 m = move_ + inputMove_;
    const float length = m.magnitude();
    // Script and player movement together still cannot exceed full speed.
    if (length > 1) m = m / length;
    if (length < 1e-3f) return {};
    Vector3 forward = Vector3::forward();
    if (const GameObject* rig = cameraRig.get()) {
        const Transform& t = rig->transform();
        // A camera looking straight down has no level forward: its up points ahead then.
        forward = flat(t.forward());
        if (forward.sqrMagnitude() < 1e-4f) forward = flat(t.up());
        forward = forward.normalized();
        if (forward.sqrMagnitude() < 0.5f) forward = Vector3::forward();
    }
    // Up crossed with +z gives +x, so a positive m.x moves to the right of the camera.
    const Vector3 right = Vector3::cross(Vector3::up(), forward);
    return (right * m.x + forward * m.y) * (running() ? runSpeed : walkSpeed);
}

void CharacterController::face(Rigidbody& b, Vector3 direction, float dt) {
    if (direction.sqrMagnitude() < 1e-4f) return;
    const Vector3 f = b.rotation() * Vector3::forward();
    const float current = std::atan2(f.x, f.z) * mathf::rad2Deg;
    const float wanted = std::atan2(direction.x, direction.z) * mathf::rad2Deg;
    // Wrapping picks the shorter turn: from 170 to -170 degrees the difference of -340 becomes 20.
    const float diff = mathf::wrapAngle(wanted - current);
    if (std::fabs(diff) < 0.01f) return;
    const float yaw = current + mathf::clamp(diff, -turnSpeed * dt, turnSpeed * dt);
    b.setRotation(Quaternion::euler(0, yaw, 0));
}

void CharacterController::fixedUpdate() {
    Rigidbody* b = body();
    if (!b || b->isKinematic()) return;
    const float dt = engine().time().fixedDeltaTime();
    jumpBuffer_ = std::max(0.0f, jumpBuffer_ - dt);
    airborneFor_ = std::min(airborneFor_ + dt, 1.0f);

    Vector3 v = b->velocity();
    const Ground ground = probe(*b);
    const float feet = b->position().y;
    // Without this window the probe, which reaches below the feet, could matter again just after a
    // jump.
    if (airborneFor_ < kTakeOff && !grounded_) {
        // Rising off the ground: nothing holds it.
    } else if (grounded_) {
        // Once held, the feet stay held over drops of up to a step, so walking off a kerb sinks
        // smoothly instead of starting a fall.
        grounded_ = ground.found && feet - ground.height <= stepHeight + kLandTolerance;
    } else {
        // Landing needs a downward or zero speed. The margin grows by the distance fallen in one
        // step: at -5 m/s and 0.02 s it is 0.05 + 0.1 = 0.15 m, so a fast fall is caught in time.
        grounded_ = ground.found && v.y <= 0 && feet - ground.height <= kLandTolerance - v.y * dt;
    }

    const Vector3 target = wantedVelocity();
    const float rate = acceleration * (grounded_ ? 1.0f : airControl) * dt;
    const Vector3 horizontal = Vector3::moveTowards(flat(v), target, rate);
    if (grounded_) {
        // This replaces the vertical speed outright: ground 0.1 m above the feet gives 1.2 m/s
        // upwards, and 0.5 m would give 6 but is capped at 4.
        v.y = mathf::clamp((ground.height - feet) * kHoldRate, -kHoldSpeed, kHoldSpeed);
        if (jumpBuffer_ > 0) {
            v.y = jumpSpeed;
            // Cleared before the gravity switch below, so gravity is back on in the same step as
            // the jump.
            grounded_ = false;
            airborneFor_ = 0;
            jumpBuffer_ = 0;
            if (Animator* a = animator_.get()) a->setTrigger("Jump");
        }
    }
    // Gravity must be the opposite of grounded_, as it would otherwise pull against the height
    // hold; equal values mean it needs switching.
    if (b->useGravity() == grounded_) b->setUseGravity(!grounded_);
    b->setVelocity({horizontal.x, v.y, horizontal.z});
    face(*b, target, dt);
}

}  // namespace bl::character
