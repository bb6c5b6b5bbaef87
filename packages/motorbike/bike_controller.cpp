#include "packages/motorbike/bike_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "packages/motorbike/bike_wheel.h"

namespace bl::motorbike {

namespace {

constexpr float kKmh = 3.6f;
constexpr float kGravity = 9.81f;
constexpr char kRestoreSpeed[] = "restoreSpeed";
// Below this speed (m/s) a ridden bike stands upright whatever the steering.
constexpr float kUprightBelow = 1.0f;
// How strongly (per second) and how fast at most (radians per second) the body is rolled back
// to level.
constexpr float kLevelRate = 10.0f;
constexpr float kMaxRollRate = 3.0f;
// How quickly the front wheel turns (radians per second).
constexpr float kSteerRate = 3.0f;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Radians the body is rolled from level, positive to the right.
float rollOf(Quaternion r) {
    const Vector3 forward = flat(r * Vector3::forward());
    if (forward.sqrMagnitude() < 1e-6f) return 0;
    const Vector3 right = Vector3::cross(Vector3::up(), forward.normalized());
    const Vector3 up = r * Vector3::up();
    return std::atan2(Vector3::dot(up, right), up.y);
}

}  // namespace

BikeController::BikeController() = default;
BikeController::~BikeController() = default;

Rigidbody* BikeController::body() const {
    if (Rigidbody* b = body_.get()) return b;
    return getComponent<Rigidbody>();
}

float BikeController::speed() const {
    const Rigidbody* b = body();
    if (!b) return 0;
    // Along the bike's floor plane: the suspension's small vertical push is no speed.
    const Quaternion r = b->rotation();
    const Vector3 up = r * Vector3::up();
    Vector3 v = b->velocity();
    v -= up * Vector3::dot(v, up);
    const float kmh = v.magnitude() * kKmh;
    return Vector3::dot(v, r * Vector3::forward()) < 0 ? -kmh : kmh;
}

bool BikeController::isGrounded() const {
    return std::any_of(wheels_.begin(), wheels_.end(),
                       [](const BikeWheel* w) { return w->isGrounded(); });
}

float BikeController::steerAngle() const {
    return steerRad_ * mathf::rad2Deg;
}

void BikeController::awake() {
    body_ = getComponent<Rigidbody>();
    Rigidbody* b = body_.get();
    if (!b) {
        logError("motorbike '", gameObject().name(), "' has no Rigidbody; it cannot ride");
        return;
    }
    vehicle_ = std::make_unique<RaycastVehicle>(*b);
    wheels_ = gameObject().getComponentsInChildren<BikeWheel>(true);
    float front = 0, rear = 0;
    for (BikeWheel* w : wheels_) {
        w->hangOn(*vehicle_, transform());
        (w->isFront() ? front : rear) = vehicle_->settings(w->index()).connectionPoint.z;
    }
    wheelbase_ = std::max(front - rear, 0.5f);
    if (wheels_.size() != 2)
        logWarning("motorbike '", gameObject().name(), "' has ", wheels_.size(), " wheels, not 2");
    lean_ = activeControl ? 0.0f : standLean * mathf::deg2Rad;
}

void BikeController::onEnable() {
    if (Rigidbody* b = body()) b->setConstraints(kConstraintsNone);
}

void BikeController::onDisable() {
    // Nothing holds it level now, so the body keeps its roll and pitch; the brakes hold it.
    throttle_ = brake_ = steer_ = 0;
    if (Rigidbody* b = body()) b->setConstraints(kFreezeRotationX | kFreezeRotationZ);
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        vehicle_->setEngineForce(i, 0);
        vehicle_->setBrake(i, 100);
    }
}

void BikeController::readInputs() {
    if (!activeControl) {
        throttle_ = brake_ = steer_ = 0;
        return;
    }
    const Input& in = engine().input();
    const float vertical = in.getAxis("Vertical");
    throttle_ = std::max(vertical, in.getButton("Throttle") ? 1.0f : 0.0f);
    brake_ = std::max(-vertical, in.getButton("Brake") ? 1.0f : 0.0f);
    float steer = in.getAxis("Horizontal");
    if (in.getButton("SteerLeft")) steer -= 1;
    if (in.getButton("SteerRight")) steer += 1;
    steer_ = mathf::clamp(steer, -1, 1);
    if (forwardAcceleration) {
        throttle_ = 1;
        brake_ = 0;
    }
}

void BikeController::update() {
    readInputs();
    poseDrawing();
}

void BikeController::fixedUpdate() {
    Rigidbody* b = body();
    if (!b || !vehicle_ || !vehicle_->hasChassis() || b->isKinematic()) return;
    drive(*b, engine().time().fixedDeltaTime());
}

void BikeController::drive(Rigidbody& b, float dt) {
    const Quaternion r = b.rotation();
    const float forwardMs = Vector3::dot(b.velocity(), r * Vector3::forward());
    const float forwardKmh = forwardMs * kKmh;

    // The brake at a standstill reverses; the throttle then brakes until it stands again.
    if (brake_ > 0.1f && forwardKmh < 3) reversing_ = true;
    if (throttle_ > 0.1f && forwardKmh > -3) reversing_ = false;
    const float drivePedal = reversing_ ? brake_ : throttle_;
    const float brakePedal = reversing_ ? throttle_ : brake_;

    const float mass = b.mass();
    float force = 0;
    if (activeControl && drivePedal > 0) {
        // The push fades toward the top speed, so the bike settles just under it.
        const float top = (reversing_ ? maxReverseSpeed : maxSpeed) / kKmh;
        const float along = std::fabs(forwardMs) / std::max(top, 0.1f);
        force = drivePedal * acceleration * mass * std::max(0.0f, 1 - along * along);
        if (reversing_) force = -force;
    }

    // Less lock at speed: only as much as the cornering grip allows.
    const float lockAtSpeed =
        std::atan(wheelbase_ * maxCornering / std::max(forwardMs * forwardMs, 1e-3f));
    const float lock = std::min(maxSteerAngle * mathf::deg2Rad, lockAtSpeed);
    steerRad_ = mathf::moveTowards(steerRad_, steer_ * lock, kSteerRate * dt);
    steerRad_ = mathf::clamp(steerRad_, -lock, lock);

    const int count = vehicle_->wheelCount();
    const float share = count ? 1.0f / static_cast<float>(count) : 0.0f;
    float brake = brakePedal * brakeDeceleration * mass * dt * share;
    // Rolling resistance and engine braking with the throttle shut; parked, the brakes hold.
    if (drivePedal < 0.05f) brake = std::max(brake, 0.5f * mass * dt * share);
    if (!activeControl) brake = std::max(brake, brakeDeceleration * mass * dt * share);
    for (const BikeWheel* w : wheels_) {
        const int i = w->index();
        vehicle_->setSteering(i, w->isFront() ? steerRad_ : 0);
        vehicle_->setEngineForce(i, w->isFront() ? 0 : force);
        vehicle_->setBrake(i, brake);
    }
    holdUpright(b);
    leanInto(b, dt, forwardMs);
}

void BikeController::holdUpright(Rigidbody& b) {
    // Roll the body back to level about its own forward axis; spinning positively about the
    // forward axis rolls it to the left. Pitch and heading stay the simulation's.
    const Vector3 w = b.angularVelocity();
    const Vector3 forward = b.rotation() * Vector3::forward();
    const float rate =
        mathf::clamp(-rollOf(b.rotation()) * kLevelRate, -kMaxRollRate, kMaxRollRate);
    b.setAngularVelocity(w - forward * Vector3::dot(w, forward) - forward * rate);
}

void BikeController::leanInto(const Rigidbody& b, float dt, float forwardMs) {
    // Ridden, it leans as a real bike must to hold its turn: tan(lean) = v * yaw rate / g.
    // Parked, it rests on its stand.
    float wanted = standLean * mathf::deg2Rad;
    if (activeControl) {
        wanted = 0;
        if (std::fabs(forwardMs) > kUprightBelow && isGrounded())
            wanted = std::atan(forwardMs * b.angularVelocity().y / kGravity);
    }
    const float limit = maxLeanAngle * mathf::deg2Rad;
    wanted = mathf::clamp(wanted, -limit, limit);
    lean_ += (wanted - lean_) * mathf::clamp01(leanRate * dt);
}

void BikeController::poseDrawing() const {
    // A lean to the right is a negative turn about the forward axis.
    const float degrees = -lean();
    if (GameObject* pivot = leanPivot.get())
        pivot->transform().setLocalRotation(Quaternion::angleAxis(degrees, Vector3::forward()));
    const Quaternion tilt = Quaternion::angleAxis(degrees, transform().forward());
    for (const BikeWheel* w : wheels_)
        w->poseModel(tilt);
}

void BikeController::multiplySpeed(float factor, float seconds) {
    Rigidbody* b = body();
    if (!b) return;
    if (!boosting_) boostBaseSpeed_ = b->velocity().magnitude();
    boosting_ = true;
    b->setVelocity(b->velocity() * factor);
    cancelInvoke(kRestoreSpeed);
    invoke(kRestoreSpeed, seconds, [this] { restoreSpeed(); });
}

void BikeController::restoreSpeed() {
    boosting_ = false;
    Rigidbody* b = body();
    if (!b) return;
    Vector3 direction = b->velocity().normalized();
    if (direction.sqrMagnitude() < 0.5f) direction = b->rotation() * Vector3::forward();
    b->setVelocity(direction * boostBaseSpeed_);
}

}  // namespace bl::motorbike
