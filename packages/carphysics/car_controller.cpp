/*
 * Turns driver inputs into steering, engine force and brakes on a raycast vehicle. awake caches
 * the body and package and sorts the wheels into axles. From then on inputs are read in update or
 * in fixedUpdate, depending on who drives; update handles nitro and the axle readings, while
 * fixedUpdate works through pedals, steering, gears and engine force to the wheels and then
 * corrects the body's motion in assist. Gear, revs, steering angle and last yaw carry over between
 * steps. Collisions go separately to damage, effects and hooks.
 */
#include "packages/carphysics/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "packages/carphysics/car_aerodynamics.h"
#include "packages/carphysics/car_ai_driver.h"
#include "packages/carphysics/car_damage.h"
#include "packages/carphysics/car_hooks.h"
#include "packages/carphysics/car_physics.h"
#include "packages/carphysics/car_wheel.h"
#include "packages/carphysics/fuel_tank.h"

namespace bl::carphysics {

namespace {

constexpr float kTwoPi = 2 * mathf::pi;
// Handling of cars the player does not drive (AI and parked cars): the grip preset.
constexpr int kComputerPreset = 3;

float yawOf(Quaternion q) {
    // Zero facing +z and positive toward +x, within -pi to pi, so differences between two yaws
    // need unwrapping.
    const Vector3 f = q * Vector3::forward();
    return std::atan2(f.x, f.z);
}

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

Rigidbody* CarController::body() const {
    // The lookup serves callers that come before awake has filled the handle.
    if (Rigidbody* b = body_.get()) return b;
    return getComponent<Rigidbody>();
}

CarPhysics& CarController::package() const {
    return package_ ? *package_ : CarPhysics::of(engine());
}

CarDamage* CarController::damage() const {
    return getComponent<CarDamage>();
}

CarAerodynamics* CarController::aerodynamics() const {
    return getComponent<CarAerodynamics>();
}

CarAIDriver* CarController::aiDriver() const {
    // Looked up again only when the car's components change (one is added mid-mission).
    const std::size_t n = gameObject().components().size();
    // The stored count starts at zero and the object holds at least this component, so the first
    // call does look up.
    if (n != componentsSeen_) {
        componentsSeen_ = n;
        ai_ = getComponent<CarAIDriver>();
    }
    return ai_.get();
}

FuelTank* CarController::fuelTank() const {
    return getComponent<FuelTank>();
}

float CarController::speed() const {
    const Rigidbody* b = body();
    return b ? speedOf(b->rotation(), b->velocity()) : 0.0f;
}

float CarController::speedOf(Quaternion rotation, Vector3 v) {
    // Along the car's own floor: the suspension's push for the next step shows as a little
    // upward velocity even at rest, which is no speed.
    const Vector3 up = rotation * Vector3::up();
    v -= up * Vector3::dot(v, up);
    const float forward = Vector3::dot(v, rotation * Vector3::forward());
    // Sideways sliding counts toward the size and only the sign comes from the forward part: 3 m/s
    // sideways with 4 m/s forward reads 18 km/h.
    const float kmh = v.magnitude() * 3.6f;
    return forward < 0 ? -kmh : kmh;
}

void CarController::setNitro(float amount) {
    nitro_ = mathf::clamp01(amount);
}

void CarController::startEngine() {
    engineRunning = true;
    // Revs start at idle instead of climbing from zero, and a restart while they are still higher
    // keeps them. After killEngine, drive winds them down.
    rpm_ = std::max(rpm_, idleRPM);
}

void CarController::killEngine() {
    engineRunning = false;
}

bool CarController::isPlayerControlled() const {
    return canControl && package().activePlayerVehicle() == this;
}

void CarController::awake() {
    body_ = getComponent<Rigidbody>();
    package_ = &CarPhysics::of(engine());
    hangWheels();
}

void CarController::hangWheels() {
    // The namespace qualifier selects the free function; the bare name would find this method.
    // Without a vehicle the axles stay empty, which drivenWheelRPM relies on when it uses the
    // vehicle unchecked.
    vehicle_ = carphysics::hangWheels(gameObject(), wheels_);
    if (!vehicle_) return;
    const Transform& root = transform();
    CarAxle front, rear;
    front.isFront = true;
    front.isSteering = true;
    rear.isHandbrake = true;
    front.isPower = driveType != DriveType::RearWheels;
    rear.isPower = driveType != DriveType::FrontWheels;
    for (CarWheel* w : wheels_) {
        // Position alone decides the place: ahead of the root's origin is front, negative x is
        // left. Two wheels on one corner would leave the later one in the axle.
        const Vector3 centre = root.inverseTransformPoint(w->transform().position());
        CarAxle& axle = centre.z > 0 ? front : rear;
        (centre.x < 0 ? axle.leftWheel : axle.rightWheel) = w;
    }
    axles_ = {front, rear};
}

void CarController::onEnable() {
    // The car may have been turned while disabled; starting from the present yaw keeps assist from
    // taking that as a turn made in one step.
    lastYaw_ = yawOf(transform().rotation());
}

void CarController::onDisable() {
    // Parked: no drive, brakes on.
    inputs_ = {};
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        vehicle_->setEngineForce(i, 0);
        // Set once, since a disabled controller no longer runs the step that would overwrite it.
        vehicle_->setBrake(i, 40);
    }
}

const BehaviorPreset& CarController::handling() const {
    if (isPlayerControlled()) return package().preset();
    // Dereferenced unchecked, so this preset must exist.
    return *BehaviorPreset::get(kComputerPreset);
}

void CarController::readInputs(float dt) {
    CarAIDriver* ai = aiDriver();
    if (isPlayerControlled()) {
        // The player comes first, so taking over a car with an enabled AI driver overrides that
        // driver.
        inputs_ = package().playerInputs(engine());
    } else if (ai && ai->isActiveAndEnabled()) {
        inputs_ = ai->drive(*this, dt);
    } else {
        inputs_ = {};
        inputs_.handbrake = 1;
    }
}

void CarController::update() {
    const float dt = engine().time().deltaTime();
    // The exact opposite of the test in fixedUpdate, so inputs are read in one of the two places.
    // Cars with an AI driver read per physics step, which makes the driver's stuck timers count
    // physics time.
    if (!aiDriver() || isPlayerControlled()) readInputs(dt);

    // Nitro drains while held and refills otherwise; it pushes only with the engine running.
    const bool held = inputs_.nitro > 0.1f;
    nitroActive_ = held && nitro_ > 0 && engineRunning;
    // At the default rates a full charge lasts 4 s and refills in 10 s. Holding the button drains
    // it even with the engine off.
    nitro_ = mathf::clamp01(nitro_ + (held ? -nitroDrainRate : nitroRefillRate) * dt);
    if (isPlayerControlled()) {
        if (Image* gauge = package().nitroGauge.get()) gauge->setFillAmount(nitro_);
    }

    CarHooks* hooks = package().hooks();
    for (CarAxle& axle : axles_) {
        axle.steerInput = axle.isSteering ? inputs_.steer : 0;
        axle.throttleInput = axle.isPower ? inputs_.throttle : 0;
        axle.leftGrounded = axle.leftWheel && axle.leftWheel->isGrounded();
        axle.rightGrounded = axle.rightWheel && axle.rightWheel->isGrounded();
        // Called once the axle's readings are complete, so the hook sees this frame's values.
        if (hooks) hooks->axleUpdated(*this, axle);
    }
    for (CarWheel* w : wheels_)
        w->poseModel();
}

float CarController::drivenWheelRPM() const {
    float sum = 0;
    int n = 0;
    for (const CarAxle& a : axles_) {
        if (!a.isPower) continue;
        for (const Ref<CarWheel>* w : {&a.leftWheel, &a.rightWheel}) {
            if (const CarWheel* wheel = w->get()) {
                // Absolute speeds keep the revs positive in reverse as well.
                sum += std::fabs(vehicle_->angularSpeed(wheel->index()));
                ++n;
            }
        }
    }
    // An average of 60 rad/s gives about 573 rpm; a car with no driven wheels gives 0 instead of
    // dividing by zero.
    return n ? sum / static_cast<float>(n) * 60.0f / kTwoPi : 0.0f;
}

void CarController::fixedUpdate() {
    const float dt = engine().time().fixedDeltaTime();
    if (aiDriver() && !isPlayerControlled()) readInputs(dt);
    drive(dt);
}

void CarController::drive(float dt) {
    Rigidbody* b = body();
    if (!vehicle_ || !vehicle_->hasChassis() || !b || b->isKinematic()) return;
    const BehaviorPreset& p = handling();
    const Quaternion rotation = b->rotation();
    const Vector3 v = b->velocity();
    const float kmh = speedOf(rotation, v);
    const Vector3 fwd = rotation * Vector3::forward();
    const float forwardKmh = Vector3::dot(v, fwd) * 3.6f;

    // Pedals: the brake pedal reverses a car that stands, the throttle pedal then brakes it.
    if (inputs_.brake > 0.1f && forwardKmh < 3) reversing_ = true;
    // Between -3 and 3 km/h both tests can pass, and this later one wins, so pressing both pedals
    // at a standstill selects forward. At 20 km/h forward the brake pedal only brakes, until the
    // speed falls under 3.
    if (inputs_.throttle > 0.1f && forwardKmh > -3) reversing_ = false;
    const float drivePedal = reversing_ ? inputs_.brake : inputs_.throttle;
    const float brakePedal = reversing_ ? inputs_.throttle : inputs_.brake;

    // Steering eases toward the wheel's position, with less lock at speed; in a slide the
    // drift preset adds opposite lock.
    const float speedFactor = mathf::clamp01(std::fabs(kmh) / maxSpeed);
    // At half of maxSpeed the lock is midway between the two angles; from maxSpeed on it is the
    // high-speed one.
    const float lock =
        mathf::lerp(p.maxSteerAngle, p.highSpeedSteerAngle, speedFactor) * mathf::deg2Rad;
    float steerTarget = inputs_.steer * lock;
    const Vector3 right = rotation * Vector3::right();
    const float flatSpeed = std::hypot(v.x, v.z);
    float slip = 0;  // radians between heading and travel, positive sliding right
    if (flatSpeed > 2)
        slip = std::atan2(Vector3::dot(v, right), std::max(Vector3::dot(v, fwd), 0.5f));
    // Slip is positive when sliding right, so adding it steers toward the travel. It is left out
    // in reverse, where travel runs against the nose and the slip angle would mislead.
    if (!reversing_) steerTarget += p.counterSteer * std::clamp(slip, -lock, lock);
    steerTarget = std::clamp(steerTarget, -lock, lock);
    // At 4 radians per second, half a radian of lock takes an eighth of a second.
    steerAngle_ = mathf::moveTowards(steerAngle_, steerTarget, 4.0f * dt);

    // Gearbox and engine speed.
    const float wheelRPM = drivenWheelRPM();
    if (reversing_) {
        gear_ = -1;
    } else if (gear_ < 1) {
        gear_ = 1;
    }
    if (gear_ >= 1) {
        const auto top = static_cast<int>(gearRatios.size());
        // Engine revs in the present gear. With the defaults, 520 wheel rpm in first gives 520 *
        // 3.6 * 3.4 = 6365, above 6300, so it shifts to second.
        const float up = wheelRPM * finalDrive * gearRatios[static_cast<std::size_t>(gear_ - 1)];
        if (up > maxRPM * 0.9f && gear_ < top) ++gear_;
        if (gear_ > 1) {
            // Revs the next lower gear would give, tested after a possible upshift. In the example
            // that is 6365 again, well above 3850, so the new gear holds; the gap between the two
            // limits prevents hunting.
            const float down =
                wheelRPM * finalDrive * gearRatios[static_cast<std::size_t>(gear_ - 2)];
            if (down < maxRPM * 0.55f) --gear_;
        }
    }
    // Gears count from 1 and the list from 0. The list must hold at least one ratio.
    const float ratio =
        gear_ < 0 ? reverseRatio : gearRatios[static_cast<std::size_t>(std::max(gear_, 1) - 1)];
    // With the wheels nearly still the pedal revs the engine by itself, to 2000 at full throttle
    // by default; otherwise the wheels set the revs, with idle as the floor.
    const float revs = std::max(idleRPM + drivePedal * 1200.0f * (wheelRPM < 50 ? 1.0f : 0.0f),
                                wheelRPM * finalDrive * ratio);
    const float targetRPM = engineRunning ? std::min(revs, maxRPM) : 0.0f;
    rpm_ = mathf::moveTowards(rpm_, targetRPM, 12000.0f * dt);

    // Engine force at the driven wheels, from a torque curve that peaks mid-range.
    float force = 0;
    if (engineRunning && drivePedal > 0) {
        const float x = mathf::clamp01(rpm_ / maxRPM);
        // 70% of the maximum at either end of the rev range and all of it at half of maxRPM: 294
        // and 420 Nm by default.
        const float torque = maxEngineTorque * (0.7f + 0.3f * std::sin(mathf::pi * x));
        const CarWheel* any = wheels_.empty() ? nullptr : wheels_.front();
        const float radius = any ? any->radius : 0.36f;
        // Torque through both ratios, divided by the wheel radius: 420 * 3.4 * 3.6 / 0.36 is 14280
        // N in first gear at peak torque.
        force = drivePedal * torque * ratio * finalDrive / radius;
        float cap = maxSpeed;
        if (nitroActive_ && !reversing_) {
            force *= nitroMultiplier;
            cap += nitroSpeedBonus;
        }
        if (reversing_) force = -force;
        // Past the limit the push stops but nothing brakes, so a slope can still carry the car
        // faster.
        if (reversing_ ? -forwardKmh > maxReverseSpeed : forwardKmh > cap) force = 0;
    }

    int driven = 0;
    // Counts wheels that exist, so the whole force is shared among them when one is absent.
    for (const CarAxle& a : axles_)
        driven += a.isPower ? (a.leftWheel ? 1 : 0) + (a.rightWheel ? 1 : 0) : 0;
    const float mass = b->mass();
    const int count = vehicle_->wheelCount();
    // An impulse for one step, hence dt: 1400 kg at 9 m/s^2 over 0.02 s is 252, or 63 for each of
    // four wheels.
    const float brakeImpulse =
        count ? brakePedal * brakeDeceleration * mass * dt / static_cast<float>(count) : 0.0f;
    // Rolling resistance and engine braking when nothing else acts.
    const float coast =
        count ? (drivePedal < 0.05f ? 0.6f : 0.05f) * mass * dt / static_cast<float>(count) : 0.0f;
    for (const CarAxle& a : axles_) {
        // Through pointers: a copied handle costs two atomic counts, every wheel, every step.
        for (const Ref<CarWheel>* ref : {&a.leftWheel, &a.rightWheel}) {
            CarWheel* w = ref->get();
            if (!w) continue;
            const int i = w->index();
            // The larger of the two, not their sum, so coasting drag adds nothing to real braking.
            float brake = std::max(brakeImpulse, coast);
            float grip = (a.isFront ? p.frontGrip : p.rearGrip);
            if (a.isHandbrake && inputs_.handbrake > 0.1f) {
                brake = std::max(brake, inputs_.handbrake * 1.5f * brakeDeceleration * mass * dt /
                                            static_cast<float>(std::max(count, 1)));
                // Grip slides toward the handbrake value with the lever, so a half-pulled
                // handbrake loosens the axle halfway.
                grip = mathf::lerp(grip, p.handbrakeRearGrip, inputs_.handbrake);
            }
            vehicle_->setControls(i, a.isSteering ? steerAngle_ : 0,
                                  a.isPower && driven ? force / static_cast<float>(driven) : 0.0f,
                                  brake);
            vehicle_->setFrictionSlip(i, grip * w->gripFactor());
        }
    }
    assist(dt, p, rotation, v);
}

void CarController::assist(float dt, const BehaviorPreset& p, Quaternion rotation, Vector3 v) {
    Rigidbody* b = body();
    const float yaw = yawOf(rotation);
    float turned = yaw - lastYaw_;
    // Stored before the airborne return below, so a turn made in the air is not applied to the
    // velocity on landing.
    lastYaw_ = yaw;
    // Crossing from 179 to -179 degrees reads as -358 and becomes 2.
    if (turned > mathf::pi) turned -= kTwoPi;
    if (turned < -mathf::pi) turned += kTwoPi;
    bool grounded = false;
    for (const CarWheel* w : wheels_)
        grounded = grounded || w->isGrounded();
    if (!grounded) return;
    // The velocity turns with part of the car's own turn, so it follows its nose.
    if (p.steerHelper > 0 && std::fabs(turned) < 0.2f && v.sqrMagnitude() > 1) {
        // Only the direction changes, not the speed: with a helper of 0.5, a turn of 0.02 rad
        // swings the velocity by 0.01. The 0.2 rad limit leaves out jumps such as the car being
        // set to a new heading.
        const Quaternion r =
            Quaternion::angleAxis(turned * p.steerHelper * mathf::rad2Deg, Vector3::up());
        b->setVelocity(r * v);
    }
    // A sliding car's spin is damped, the more the further it slides.
    if (p.tractionHelper > 0) {
        const Vector3 fwd = rotation * Vector3::forward();
        const Vector3 flat{v.x, 0, v.z};
        if (flat.sqrMagnitude() > 4) {
            // Zero when travelling along the nose, forward or backward, about 0.29 at 45 degrees
            // and 1 when fully sideways.
            const float sideways =
                1.0f -
                std::fabs(Vector3::dot(flat.normalized(), Vector3{fwd.x, 0, fwd.z}.normalized()));
            Vector3 w = b->angularVelocity();
            // The clamp keeps the factor from going negative, which would reverse the spin. Pitch
            // and roll rates are left alone.
            w.y *= 1.0f - mathf::clamp01(p.tractionHelper * sideways * 10 * dt);
            b->setAngularVelocity(w);
        }
    }
}

void CarController::onCollisionEnter(const Collision& collision) {
    const float impact = collision.relativeVelocity.magnitude();
    if (CarDamage* d = damage(); d && !collision.contacts.empty()) {
        // Passed in the car's own space and without the 5 m/s limit used below, so light knocks
        // reach the damage component too.
        d->hit(transform().inverseTransformPoint(collision.contacts.front().point), impact);
    }
    CarHooks* hooks = package().hooks();
    if (!collision.contacts.empty() && impact >= 5) {
        // The hook can refuse the sparks, but the crash sound plays regardless.
        if (!hooks || hooks->sparking(*this, collision)) {
            if (ParticleSystem* sparks = contactSparks.get()) {
                sparks->transform().setPosition(collision.contacts.front().point);
                sparks->play();
            }
        }
        if (AudioSource* sound = crashSound.get()) {
            // Half volume at 15 m/s, full from 30.
            sound->volume = mathf::clamp01(impact / 30.0f);
            sound->play();
        }
    }
    // Last, and for light or contactless collisions as well, so hooks run after damage has been
    // passed on.
    if (hooks) hooks->collided(*this, collision);
}

}  // namespace bl::carphysics
