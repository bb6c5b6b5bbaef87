#include "packages/traffic/traffic_car.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "packages/carphysics/car_wheel.h"
#include "packages/traffic/lane_network.h"
#include "packages/traffic/traffic.h"

namespace bl::traffic {

namespace {
// Steps between driving decisions: the controls hold in between (about 17 a second; a car at
// 50 km/h moves less than a metre between them).
constexpr int kDecideEvery = 3;
// Decisions between the forward rays that look for what is not a traffic car (staggered by
// car; a car at 50 km/h moves 4.2 m between rays).
constexpr int kRayEvery = 5;
constexpr float kLookRange = 40;  // metres
// A person this far either side of a car's line is in its way (half a car and an arm's reach),
// and is kept clear of its bumper (this far ahead of its middle).
constexpr float kWalkerSide = 2.4f;
constexpr float kWalkerReach = 2.8f;
}  // namespace

void TrafficCar::awake() {
    body_ = getComponent<Rigidbody>();
    traffic_ = &Traffic::of(engine());
    physics_ = &PhysicsWorld::of(engine());
    vehicle_ = carphysics::hangWheels(gameObject(), wheels_);
    for (carphysics::CarWheel* w : wheels_) {
        if (w->wheelModel) drawnWheels_.push_back(w);
    }
    const int stagger = static_cast<int>(traffic_->cars().size());
    stepsSinceRay_ = stagger % kRayEvery;
    stepsSinceDecision_ = stagger % kDecideEvery;
}

void TrafficCar::onEnable() {
    traffic_->add(*this);
    if (lanes && lanes->size() > 0) {
        lane_ = lanes->nearest(transform().position(), &along_);
        nextLane_ = -1;
    }
    blocked_ = false;
    waited_ = 0;
}

void TrafficCar::onDisable() {
    traffic_->remove(*this);
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->wheelCount(); ++i) {
        vehicle_->setEngineForce(i, 0);
        vehicle_->setBrake(i, 40);
    }
}

void TrafficCar::placeOnLane(int lane, float along) {
    if (!lanes || lane < 0 || lane >= lanes->size()) return;
    lane_ = lane;
    along_ = along;
    nextLane_ = -1;
    const LaneSegment& s = lanes->segment(lane);
    const Vector3 p = lanes->pointAt(lane, along);
    const Vector3 d = s.direction();
    const Quaternion facing = Quaternion::lookRotation({d.x, 0, d.z});
    if (Rigidbody* b = getComponent<Rigidbody>()) {
        b->setPosition(p);
        b->setRotation(facing);
        b->setVelocity({});
        b->setAngularVelocity({});
    } else {
        transform().setPositionAndRotation(p, facing);
    }
}

float TrafficCar::speed() const {
    return vehicle_ ? vehicle_->forwardSpeed() * 3.6f : 0.0f;
}

void TrafficCar::advance() {
    const LaneSegment& s = lanes->segment(lane_);
    along_ = std::clamp(Vector3::dot(transform().position() - s.start, s.direction()), 0.0f,
                        s.length() + 50);
    if (nextLane_ < 0 && !s.next.empty()) {
        const int pick = engine().random().range(0, static_cast<int>(s.next.size()));
        nextLane_ = s.next[static_cast<std::size_t>(pick)];
    }
    // On to the next lane once past this one's end (or nearer the next one's start).
    if (nextLane_ >= 0) {
        const LaneSegment& n = lanes->segment(nextLane_);
        const float toNext = Vector3::distance(transform().position(), n.start);
        if (along_ >= s.length() || toNext < 3) {
            lane_ = nextLane_;
            nextLane_ = -1;
            along_ = std::max(0.0f, Vector3::dot(transform().position() - n.start, n.direction()));
        }
    }
}

Vector3 TrafficCar::aimPoint(float lookAhead) const {
    const LaneSegment& s = lanes->segment(lane_);
    const float left = s.length() - along_;
    if (left >= lookAhead || nextLane_ < 0) return lanes->pointAt(lane_, along_ + lookAhead);
    // Across the junction toward the next lane, cutting the corner a little.
    const LaneSegment& n = lanes->segment(nextLane_);
    const float gap = Vector3::distance(s.end, n.start);
    const float rest = lookAhead - left;
    if (rest <= gap && gap > 0) return Vector3::lerp(s.end, n.start, rest / gap);
    return lanes->pointAt(nextLane_, rest - gap);
}

float TrafficCar::clearDistance(float kmh) {
    const Transform& t = transform();
    const Vector3 here = t.position();
    const Vector3 fwd = t.forward();
    // Other traffic cars ahead, within a narrow cone.
    const float cars = scanCars(here, fwd);
    // Everything else (the player, people, a wreck) by a forward ray now and then.
    if (++stepsSinceRay_ >= kRayEvery) {
        stepsSinceRay_ = 0;
        rayClear_ = kLookRange;
        RaycastHit hit;
        const float reach = std::min(kLookRange, 8 + kmh / 3.6f * 2.5f);
        const Vector3 bumper = here + Vector3::up() * 0.7f + fwd * 2.4f;
        if (physics_->raycast(bumper, fwd, &hit, reach, obstacleLayers, QueryTriggers::Ignore)) {
            rayClear_ = hit.distance;
        }
    }
    return std::min(cars, rayClear_);
}

float TrafficCar::scanCars(Vector3 here, Vector3 fwd) {
    float clear = kLookRange;
    const auto& others = traffic_->cars();
    const std::int64_t step = physics_->stepCount();
    const auto& at = traffic_->positions(step);
    traffic_->near(step, here, nearby_);
    // On the ground plane: most cars nearby are behind or off to the side.
    const float fx = fwd.x, fz = fwd.z;
    const float flat = std::sqrt(fx * fx + fz * fz);
    for (std::uint32_t i : nearby_) {
        if (others[i] == this) continue;
        const float dx = at[i].x - here.x, dz = at[i].z - here.z;
        const float ahead = (dx * fx + dz * fz) / flat;
        if (ahead <= 0 || ahead > clear) continue;
        const float side = std::fabs(dx * fz - dz * fx) / flat;
        if (side < 2.2f) clear = ahead - 4.5f;
    }
    // A person in the lane ahead: the bumper stops the safe gap short of them.
    for (const Ref<GameObject>& w : traffic_->walkers()) {
        const GameObject* walker = w.get();
        if (!walker || !walker->activeInHierarchy()) continue;
        const Vector3 p = walker->transform().position();
        const float dx = p.x - here.x, dz = p.z - here.z;
        const float ahead = (dx * fx + dz * fz) / flat;
        if (ahead <= 0 || ahead - kWalkerReach > clear) continue;
        if (std::fabs(dx * fz - dz * fx) / flat < kWalkerSide) clear = ahead - kWalkerReach;
    }
    return clear;
}

void TrafficCar::fixedUpdate() {
    // The schedule counts every step, so the steps between decisions touch nothing but this
    // counter (forty cars' vehicles and bodies are forty cold reads a step).
    if (++stepsSinceDecision_ < kDecideEvery) return;
    stepsSinceDecision_ = 0;
    if (!vehicle_ || !vehicle_->hasChassis() || !lanes || lane_ < 0) return;
    Rigidbody* b = body_.get();
    if (!b || b->isKinematic()) return;
    const float dt = engine().time().fixedDeltaTime();
    advance();
    const LaneSegment& s = lanes->segment(lane_);
    const float kmh = speed();

    const float lookAhead = std::max(7.0f, kmh / 3.6f * 0.9f);
    Vector3 aim = aimPoint(lookAhead);
    float kerbward = 0;  // metres moved over toward the kerb
    if (pullOver_) {
        const Vector3 d = s.direction();
        const Vector3 right{d.z, 0, -d.x};
        aim += right * kerbOffset;
        kerbward = Vector3::dot(transform().position() - lanes->pointAt(lane_, along_), right);
    }
    const Vector3 local = transform().inverseTransformPoint(aim);
    const float angle = std::atan2(local.x, std::max(local.z, 0.1f));
    const float steer = std::clamp(angle * 1.2f, -0.6f, 0.6f);

    // Slow for corners and for what is ahead; a car kept waiting long creeps on, so two cars
    // at a junction never wait for each other for ever.
    float wanted = std::min(cruiseSpeed, s.speedLimit);
    if (nextLane_ >= 0 && s.length() - along_ < 20) {
        const float turn =
            std::fabs(Vector3::dot(s.direction(), lanes->segment(nextLane_).direction()));
        wanted = std::min(wanted, mathf::lerp(18, wanted, turn));
    }
    // Moving over slowly, then standing at the kerb.
    if (pullOver_) wanted = kerbward > kerbOffset * 0.6f ? 0.0f : std::min(wanted, 15.0f);
    const float clear = clearDistance(kmh) - safeGap;
    const float stopSpeed = std::sqrt(std::max(0.0f, 2 * 4.0f * clear)) * 3.6f;
    blocked_ = stopSpeed < wanted;
    if (blocked_) {
        waited_ += dt * kDecideEvery;
        wanted = waited_ > 6 && clear > -safeGap + 2 ? 8.0f : stopSpeed;
    } else {
        waited_ = 0;
    }

    float force = 0, brake = 0;
    if (kmh < wanted - 1) {
        force = maxDriveForce * mathf::clamp01((wanted - kmh) / 10.0f + 0.2f);
    } else if (kmh > wanted + 2 || wanted < 1) {
        brake = mathf::clamp01((kmh - wanted) / 10.0f + (wanted < 1 ? 1.0f : 0.0f));
    }
    const int n = vehicle_->wheelCount();
    const float impulse =
        n ? brake * brakeDeceleration * b->mass() * dt / static_cast<float>(n) : 0;
    const float coast = n ? 0.5f * b->mass() * dt / static_cast<float>(n) : 0;
    for (int i = 0; i < n; ++i) {
        const bool front = vehicle_->settings(i).front;
        vehicle_->setControls(i, front ? steer : 0, front ? 0 : force * 0.5f,
                              std::max(impulse, force > 0 ? 0.0f : coast));
    }
}

void TrafficCar::update() {
    for (carphysics::CarWheel* w : drawnWheels_)
        w->poseModel();
}

}  // namespace bl::traffic
