#include "game/character/pedestrian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "game/gameplay/emoji_true.h"
#include "packages/traffic/traffic.h"

namespace game {

namespace {

using bl::Vector3;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Bodies lighter than this (the officer, the pet) are people, not vehicles.
constexpr float kVehicleMass = 150;  // kg
// A vehicle within this (metres) at a look may run into it before the next.
constexpr float kCloseRadius = 12;

bool isVehicle(const bl::Rigidbody* body) {
    return body && !body->isKinematic() && body->mass() >= kVehicleMass;
}

// The player's car or motorbike (not a traffic car or a parked one).
bool isPlayers(const bl::Rigidbody& body) {
    const bl::GameObject& o = body.gameObject();
    return o.compareTag("Player") || o.compareTag("MotorCycle");
}

}  // namespace

Vector3 Pedestrian::corner(int i) const {
    // As Pavement::corners() has them, without making the list.
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float m = (pavement.outer + pavement.inner) * 0.5f;
    const float* sign = kSigns[((i % 4) + 4) % 4];
    return pavement.centre + Vector3{sign[0] * m, 0, sign[1] * m};
}

void Pedestrian::start() {
    agent_ = getComponent<bl::NavMeshAgent>();
    // Its own draws, from the game's seed and its name: where the passers-by go changes no
    // other draw of the game (which call the dispatcher makes, say).
    std::uint64_t salt = 1469598103934665603ull;
    for (const char c : gameObject().name())
        salt = (salt ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    choices_.setSeed(engine().random().seed() ^ salt);
    GameplayEvents& events = GameplayEvents::of(engine());
    bl::Ref<Pedestrian> self(this);
    events_.on<TrafficCarWrecked>(events, events.trafficCarWrecked,
                                  [self](const TrafficCarWrecked& e) {
                                      if (self) self->hearCrash(e.position);
                                  });
    events_.on<StreetCrash>(events, events.streetCrash, [self](const StreetCrash& e) {
        if (self && e.object.get() != &self->gameObject()) self->hearCrash(e.position);
    });
    walkOn(kWalkSpeed);
}

void Pedestrian::walkOn(float speed) {
    if (!agent_) return;
    agent_->speed = speed;
    agent_->isStopped = false;
    agent_->setDestination(corner(nextCorner));
}

bool Pedestrian::findThreat(Threat* threat, bool* hit) {
    const Vector3 p = flat(transform().position());
    const float y = transform().position().y;
    float soonest = kWarnSeconds;
    bool found = false;
    *hit = false;
    close_.clear();
    std::vector<const bl::Rigidbody*> seen;
    for (bl::Collider* c : bl::Physics::overlapSphere(transform().position(), kLookRadius,
                                                      bl::kAllLayers, bl::QueryTriggers::Ignore)) {
        const bl::Rigidbody* body = c->attachedRigidbody();
        if (!isVehicle(body)) continue;
        const Vector3 at = body->gameObject().transform().position();
        if (std::abs(at.y - y) > 3) continue;  // flying over, or on a roof
        if ((flat(at) - p).magnitude() <
            kCloseRadius + body->velocity().magnitude() * kLookInterval)
            close_.emplace_back(c);
        if (std::find(seen.begin(), seen.end(), body) != seen.end()) continue;
        seen.push_back(body);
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
    // Down or out on the road, it has other things to do.
    if (towards.magnitude() > kHearing || state_ == State::Knocked || onRoad_) return;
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
    if (pushedOut() || state_ == State::Knocked) {
        knockedStep();
        if (emoji_ >= 0) carryFaces();
        return;
    }
    if (sinceLook_ >= kLookInterval) {
        sinceLook_ = 0;
        Threat threat;
        bool hit = false;
        if (findThreat(&threat, &hit)) {
            // Run into: a face pops up (once while it shows) as it gets out of the way.
            if (hit && emoji_ < 0)
                showEmoji(engine().random().range(0, static_cast<int>(Emoji.size())));
            if (state_ == State::Crossing) {
                hurryOver(threat);
            } else if (state_ != State::SteppingAside || !agent_ ||
                       lineOffset(agent_->destination(), threat) < kClearance) {
                // Already stepping aside, it moves again only when the vehicle turned toward
                // where it is going.
                stepAside(threat);
            }
            stateTime_ = 0;
        } else if (state_ == State::WaitingToCross && agent_) {
            // The wait is timed from the kerb.
            if ((flat(transform().position()) - flat(crossing_.from)).sqrMagnitude() > 0.01f)
                stateTime_ = 0;
            else if (roadClear())
                startCrossing();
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
        {State::WaitingToCross, kGiveUpSeconds, State::Walking, kWalkSpeed},
    };
    if (emoji_ >= 0) carryFaces();
    for (const Timed& t : kTimed) {
        if (state_ != t.state || stateTime_ < t.seconds) continue;
        // Given up waiting at the kerb: on round the block from that corner.
        if (state_ == State::WaitingToCross) skipCrossing_ = true;
        state_ = t.next;
        stateTime_ = 0;
        walkOn(t.speed);
        break;
    }
    if (state_ == State::Crossing) {
        if (agent_ &&
            (!agent_->hasPath() ||
             (flat(transform().position()) - flat(crossing_.onto)).sqrMagnitude() < 0.01f))
            endCrossing();
        return;
    }
    // Standing aside, staring at a crash or waiting at the kerb, it goes round no corner.
    if (state_ == State::SteppingAside || state_ == State::Startled ||
        state_ == State::WaitingToCross)
        return;
    if (agent_ &&
        (!agent_->hasPath() ||
         (flat(transform().position()) - flat(agent_->destination())).sqrMagnitude() < 0.09f))
        atCorner();
}

void Pedestrian::atCorner() {
    // Over the road from here, or on round the block (never straight back over the road it
    // has just crossed).
    if (!skipCrossing_ && state_ == State::Walking && sidewalks && ring >= 0 &&
        choices_.value() < crossChance) {
        std::vector<Sidewalks::Crossing> ways = sidewalks->crossingsAt(ring, nextCorner);
        if (!ways.empty()) {
            crossing_ =
                ways[static_cast<std::size_t>(choices_.range(0, static_cast<int>(ways.size())))];
            crossingBack_ = {ring, nextCorner, crossing_.onto, crossing_.from};
            state_ = State::WaitingToCross;
            stateTime_ = 0;
            if (agent_) {
                agent_->speed = kWalkSpeed;
                agent_->isStopped = false;
                agent_->setDestination(crossing_.from);
            }
            return;
        }
    }
    skipCrossing_ = false;
    nextCorner += clockwise ? -1 : 1;
    nextCorner = ((nextCorner % 4) + 4) % 4;
    if (agent_) agent_->setDestination(corner(nextCorner));
}

bool Pedestrian::roadClear() const {
    const Vector3 a = flat(crossing_.from), b = flat(crossing_.onto);
    const float length = (b - a).magnitude();
    if (length < 1e-3f) return true;
    const Vector3 along = (b - a) / length;
    const Vector3 across{-along.z, 0, along.x};
    const float y = transform().position().y;
    std::vector<const bl::Rigidbody*> seen;
    for (bl::Collider* c :
         bl::Physics::overlapSphere((crossing_.from + crossing_.onto) * 0.5f, kGapLook,
                                    bl::kAllLayers, bl::QueryTriggers::Ignore)) {
        const bl::Rigidbody* body = c->attachedRigidbody();
        if (!isVehicle(body) || std::find(seen.begin(), seen.end(), body) != seen.end()) continue;
        seen.push_back(body);
        const Vector3 at = body->gameObject().transform().position();
        if (std::abs(at.y - y) > 3) continue;
        const Vector3 v = flat(body->velocity());
        const float speed = v.magnitude();
        if (speed < 0.5f) continue;  // standing, perhaps for it
        const Vector3 q = flat(at) - a;
        // Near the crossing and moving.
        const float on = std::clamp(Vector3::dot(q, along), 0.0f, length);
        if ((q - along * on).magnitude() < kNearCrossing) return false;
        // Due over the crossing's line, within its length (and a car's), soon.
        const float side = Vector3::dot(q, across), closing = Vector3::dot(v, across);
        if (side * closing >= 0) continue;
        const float t = -side / closing;
        const float there = Vector3::dot(q + v * t, along);
        if (t <= kGapSeconds && there > -3 && there < length + 3) return false;
    }
    return true;
}

void Pedestrian::startCrossing() {
    state_ = State::Crossing;
    stateTime_ = 0;
    if (!onRoad_) bl::traffic::Traffic::of(engine()).addWalker(gameObject());
    onRoad_ = true;
    if (!agent_) return;
    agent_->speed = kCrossSpeed;
    agent_->isStopped = false;
    agent_->setDestination(crossing_.onto);
}

void Pedestrian::hurryOver(const Threat& threat) {
    // To the kerb on its own side of the vehicle's line: back where it came from if the
    // vehicle will pass between it and the far side.
    const Vector3 along = threat.velocity.normalized();
    const Vector3 side{-along.z, 0, along.x};
    const auto sideOf = [&](Vector3 q) { return Vector3::dot(flat(q) - threat.position, side); };
    const float me = sideOf(transform().position());
    if (sideOf(crossing_.onto) * me < 0 && sideOf(crossing_.from) * me > 0)
        std::swap(crossing_, crossingBack_);
    if (!agent_) return;
    agent_->speed = kHurrySpeed;
    agent_->isStopped = false;
    agent_->setDestination(crossing_.onto);
}

void Pedestrian::endCrossing() {
    if (onRoad_) bl::traffic::Traffic::of(engine()).removeWalker(gameObject());
    onRoad_ = false;
    if (sidewalks && crossing_.to >= 0) {
        ring = crossing_.to;
        pavement = sidewalks->ring(ring);
    }
    nextCorner = crossing_.corner;
    skipCrossing_ = true;
    state_ = State::Walking;
    stateTime_ = 0;
    walkOn(kWalkSpeed);
}

bool Pedestrian::pushedOut() {
    bool ranInto = false;
    for (const bl::Ref<bl::Collider>& ref : close_) {
        bl::Collider* c = ref.get();
        if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        const bl::Rigidbody* body = c->attachedRigidbody();
        if (!isVehicle(body)) continue;
        const Vector3 p = transform().position();
        // Where it stands against the vehicle's box (its bounds for other shapes), grown by
        // its body's width.
        const auto* box = dynamic_cast<const bl::BoxCollider*>(c);
        const bl::Transform& frame = c->transform();
        const bl::Bounds bounds = c->bounds();
        Vector3 local, half;
        if (box) {
            local = frame.inverseTransformPoint(p) - box->center();
            half = box->size() * 0.5f;
        } else {
            local = p - bounds.center();
            half = bounds.size() * 0.5f;
        }
        half = half + Vector3{kBodyRadius, 0, kBodyRadius};
        if (std::abs(local.x) >= half.x || std::abs(local.z) >= half.z ||
            std::abs(local.y) >= half.y + 2)
            continue;
        if (state_ != State::Knocked && body->velocity().magnitude() > 1) {
            knocked(*body);
            ranInto = true;
        }
        // In front of it (or behind), the bumper carries it; beside it, it is put out by the
        // nearer side.
        if (std::abs(local.x) < half.x - 0.3f) {
            local.z = local.z > 0 ? half.z : -half.z;
        } else {
            local.x = local.x < 0 ? -half.x : half.x;
        }
        Vector3 out = box ? frame.transformPoint(local + box->center()) : bounds.center() + local;
        out.y = p.y;
        transform().setPosition(out);
    }
    return ranInto;
}

void Pedestrian::knocked(const bl::Rigidbody& by) {
    bl::logInfo(gameObject().name(), " knocked down by ", by.gameObject().name());
    afterKnock_ = onRoad_ ? State::Crossing : State::Hurrying;
    state_ = State::Knocked;
    stateTime_ = 0;
    lying_ = false;
    upright_ = transform().rotation();
    if (agent_) {
        agent_->isStopped = true;
        agent_->resetPath();
    }
    // Thrown to the side of the vehicle's line it stood on.
    const bl::Transform& t = by.gameObject().transform();
    Vector3 right = flat(t.right()).normalized();
    if (right.sqrMagnitude() < 0.5f) right = {1, 0, 0};
    throwTo_ =
        Vector3::dot(flat(transform().position() - t.position()), right) < 0 ? right * -1 : right;
    showEmoji(engine().random().range(0, static_cast<int>(Emoji.size())));
    // The player's vehicle: the screen cracks and a crash sounds, and the street hears it.
    if (isPlayers(by)) {
        if (auto* crash = getComponent<EmojiTrue>()) crash->knocked();
    }
}

void Pedestrian::knockedStep() {
    const float dt = engine().time().deltaTime();
    if (stateTime_ < kThrowSeconds) {
        const float slowing = 1 - stateTime_ / kThrowSeconds;
        Vector3 next = transform().position() + throwTo_ * (kThrowSpeed * slowing * dt);
        // Never into the buildings: it stops against their walls.
        const Vector3 fromCentre = next - pavement.centre;
        if (std::max(std::abs(fromCentre.x), std::abs(fromCentre.z)) < pavement.inner + kBodyRadius)
            next = pavement.clamp(next, kBodyRadius);
        transform().setPosition(next);
        if (!lying_ && stateTime_ > kThrowSeconds * 0.4f) {
            lying_ = true;
            transform().setRotation(
                bl::Quaternion::angleAxis(90, Vector3::cross(Vector3::up(), throwTo_)) * upright_);
        }
        return;
    }
    if (stateTime_ < kThrowSeconds + kDownSeconds) return;
    // Up again, and off: over the rest of the road, or along the pavement.
    lying_ = false;
    transform().setRotation(upright_);
    state_ = afterKnock_;
    stateTime_ = 0;
    if (!agent_) return;
    // Back on the navigation mesh where it lies, at the height it stood (the mesh's own surface
    // lies a little over the pavement's).
    const Vector3 lay = transform().position();
    if (agent_->warp(lay)) {
        Vector3 on = transform().position();
        on.y = lay.y;
        transform().setPosition(on);
    }
    agent_->speed = kHurrySpeed;
    agent_->isStopped = false;
    agent_->setDestination(state_ == State::Crossing ? crossing_.onto : corner(nextCorner));
}

void Pedestrian::onDisable() {
    if (onRoad_) bl::traffic::Traffic::of(engine()).removeWalker(gameObject());
    onRoad_ = false;
}

}  // namespace game
