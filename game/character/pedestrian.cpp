#include "game/character/pedestrian.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/time/time.h"

namespace game {

namespace {

using bl::Vector3;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Bodies lighter than this (the officer, the pet) are people, not vehicles.
constexpr float kVehicleMass = 150;  // kg

}  // namespace

bool Pedestrian::Pavement::contains(Vector3 p, float margin) const {
    const float m = std::max(std::abs(p.x - centre.x), std::abs(p.z - centre.z));
    return m <= outer - margin && m >= inner + margin;
}

Vector3 Pedestrian::Pavement::clamp(Vector3 p, float margin) const {
    const float hi = outer - margin, lo = inner + margin;
    float dx = std::clamp(p.x - centre.x, -hi, hi);
    float dz = std::clamp(p.z - centre.z, -hi, hi);
    if (std::max(std::abs(dx), std::abs(dz)) < lo) {
        // Inside the buildings' square: out through its nearest side.
        if (std::abs(dx) >= std::abs(dz))
            dx = dx < 0 ? -lo : lo;
        else
            dz = dz < 0 ? -lo : lo;
    }
    return {centre.x + dx, p.y, centre.z + dz};
}

std::vector<Vector3> Pedestrian::Pavement::corners() const {
    const float m = (outer + inner) * 0.5f;
    return {centre + Vector3{-m, 0, -m}, centre + Vector3{m, 0, -m}, centre + Vector3{m, 0, m},
            centre + Vector3{-m, 0, m}};
}

Vector3 Pedestrian::corner(int i) const {
    // As Pavement::corners() has them, without making the list.
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float m = (pavement.outer + pavement.inner) * 0.5f;
    const float* sign = kSigns[((i % 4) + 4) % 4];
    return pavement.centre + Vector3{sign[0] * m, 0, sign[1] * m};
}

void Pedestrian::start() {
    agent_ = getComponent<bl::NavMeshAgent>();
    GameplayEvents& events = GameplayEvents::of(engine());
    bl::Ref<Pedestrian> self(this);
    events_.on<TrafficCarWrecked>(events, events.trafficCarWrecked,
                                  [self](const TrafficCarWrecked& e) {
                                      if (self) self->hearCrash(e.position);
                                  });
    events_.on<StreetCrash>(events, events.streetCrash, [self](const StreetCrash& e) {
        if (self) self->hearCrash(e.position);
    });
    walkOn(kWalkSpeed);
}

void Pedestrian::walkOn(float speed) {
    if (!agent_) return;
    agent_->speed = speed;
    agent_->isStopped = false;
    agent_->setDestination(corner(nextCorner));
}

bool Pedestrian::findThreat(Threat* threat, bool* hit) const {
    const Vector3 p = flat(transform().position());
    const float y = transform().position().y;
    float soonest = kWarnSeconds;
    bool found = false;
    *hit = false;
    std::vector<const bl::Rigidbody*> seen;
    for (bl::Collider* c : bl::Physics::overlapSphere(transform().position(), kLookRadius,
                                                      bl::kAllLayers, bl::QueryTriggers::Ignore)) {
        const bl::Rigidbody* body = c->attachedRigidbody();
        if (!body || body->isKinematic() || body->mass() < kVehicleMass) continue;
        if (std::find(seen.begin(), seen.end(), body) != seen.end()) continue;
        seen.push_back(body);
        const Vector3 at = body->gameObject().transform().position();
        if (std::abs(at.y - y) > 3) continue;  // flying over, or on a roof
        const Vector3 v = flat(body->velocity());
        const float speed2 = v.sqrMagnitude();
        if (speed2 < kMovingSpeed * kMovingSpeed) continue;
        const Vector3 d = p - flat(at);
        const bool touching = d.magnitude() < kHitDistance;
        const float t = Vector3::dot(d, v) / speed2;
        if (!touching && (t < 0 || t > soonest)) continue;
        const float miss = (d - v * std::max(t, 0.0f)).magnitude();
        if (!touching && miss >= kClearance) continue;
        soonest = std::max(t, 0.0f);
        *threat = {v, flat(at), miss};
        *hit = *hit || touching;
        found = true;
    }
    return found;
}

float Pedestrian::lineOffset(Vector3 q, const Threat& threat) {
    const Vector3 along = threat.velocity.normalized();
    const Vector3 side{-along.z, 0, along.x};
    return std::abs(Vector3::dot(flat(q) - threat.position, side));
}

void Pedestrian::stepAside(const Threat& threat) {
    const Vector3 p = transform().position();
    const Vector3 along = threat.velocity.normalized();
    const Vector3 side{-along.z, 0, along.x};
    auto offset = [&](Vector3 q) { return lineOffset(q, threat); };
    const Vector3 a = pavement.clamp(p + side * kStepDistance, kEdgeMargin);
    const Vector3 b = pavement.clamp(p - side * kStepDistance, kEdgeMargin);
    // The side that ends farther from the vehicle's line; on a tie, toward the walls.
    const float oa = offset(a), ob = offset(b);
    Vector3 target = a;
    if (ob > oa + 0.1f) {
        target = b;
    } else if (std::abs(oa - ob) <= 0.1f) {
        const auto fromCentre = [&](Vector3 q) {
            return std::max(std::abs(q.x - pavement.centre.x), std::abs(q.z - pavement.centre.z));
        };
        if (fromCentre(b) < fromCentre(a)) target = b;
    }
    state_ = State::SteppingAside;
    stateTime_ = 0;
    if (!agent_) return;
    agent_->speed = kHurrySpeed;
    agent_->isStopped = false;
    agent_->setDestination(target);
}

void Pedestrian::showEmoji(int index) {
    for (const bl::Ref<bl::GameObject>& face : Emoji) {
        if (face) face->setActive(false);
    }
    emoji_ = -1;
    if (index < 0 || index >= static_cast<int>(Emoji.size())) return;
    const bl::Ref<bl::GameObject> face = Emoji[static_cast<std::size_t>(index)];
    if (!face) return;
    face->setActive(true);
    emoji_ = index;
    carryFaces();
    cancelInvoke("HideEmoji");
    invoke("HideEmoji", kStartledSeconds, [this, face] {
        if (face) face->setActive(false);
        emoji_ = -1;
    });
}

void Pedestrian::carryFaces() {
    if (bl::GameObject* holder = faceHolder.get())
        holder->transform().setPosition(transform().position() + Vector3{0, kFaceHeight, 0});
}

void Pedestrian::hearCrash(Vector3 where) {
    const Vector3 p = transform().position();
    const Vector3 towards = flat(where - p);
    if (towards.magnitude() > kHearing) return;
    state_ = State::Startled;
    stateTime_ = 0;
    if (agent_) {
        agent_->isStopped = true;
        agent_->resetPath();
    }
    if (towards.sqrMagnitude() > 1e-4f)
        transform().setRotation(bl::Quaternion::lookRotation(towards));
    showEmoji(engine().random().range(0, static_cast<int>(Emoji.size())));
    // Off along the pavement away from the crash: on, or back the way it came.
    const int step = clockwise ? -1 : 1;
    const int back = nextCorner - step;
    if (Vector3::distance(corner(back), where) > Vector3::distance(corner(nextCorner), where)) {
        nextCorner = back;
        clockwise = !clockwise;
    }
}

void Pedestrian::update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0) return;
    stateTime_ += dt;
    sinceLook_ += dt;
    if (sinceLook_ >= kLookInterval) {
        sinceLook_ = 0;
        Threat threat;
        bool hit = false;
        if (findThreat(&threat, &hit)) {
            // Run into: a face pops up (once while it shows) as it gets out of the way.
            if (hit && emoji_ < 0)
                showEmoji(engine().random().range(0, static_cast<int>(Emoji.size())));
            // Already stepping aside, it moves again only when the vehicle turned toward
            // where it is going.
            if (state_ != State::SteppingAside || !agent_ ||
                lineOffset(agent_->destination(), threat) < kClearance)
                stepAside(threat);
            stateTime_ = 0;
        }
    }
    // The timed states: how long each lasts, what follows and at what pace.
    struct Timed {
        State state;
        float seconds;
        State next;
        float speed;
    };
    static constexpr Timed kTimed[] = {
        {State::SteppingAside, kCalmSeconds, State::Walking, kWalkSpeed},
        {State::Startled, kStartledSeconds, State::Hurrying, kHurrySpeed},
        {State::Hurrying, kHurrySeconds, State::Walking, kWalkSpeed},
    };
    if (emoji_ >= 0) carryFaces();
    for (const Timed& t : kTimed) {
        if (state_ != t.state || stateTime_ < t.seconds) continue;
        state_ = t.next;
        stateTime_ = 0;
        walkOn(t.speed);
        break;
    }
    // Standing aside or staring at a crash, it goes round no corner.
    if (state_ == State::SteppingAside || state_ == State::Startled) return;
    if (agent_ &&
        (!agent_->hasPath() ||
         (flat(transform().position()) - flat(agent_->destination())).sqrMagnitude() < 0.09f)) {
        nextCorner += clockwise ? -1 : 1;
        nextCorner = ((nextCorner % 4) + 4) % 4;
        agent_->setDestination(corner(nextCorner));
    }
}

}  // namespace game
